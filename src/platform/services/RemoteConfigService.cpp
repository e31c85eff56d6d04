/*
 * Keeps three ordered lists of key and text pairs: defaults, fetched values and active values. A
 * document from the watched file or from an HTTP worker passes through merge, which checks it
 * against the defaults and changes only the fetched list; activate then copies that list to the
 * active one, which value reads before the defaults. Completions and update events wait in a queue
 * that tick runs, so none fires inside the call that asked for it. The worker shares only the
 * mutex-guarded body and error and two atomic flags; the lists and the queue are used without a
 * lock.
 */
#include "platform/services/RemoteConfigService.h"

#include "platform/services/CurlLibrary.h"
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"
#include "platform/time/Time.h"

namespace game {

const char* serviceStatusName(ServiceStatus s) {
    switch (s) {
    case ServiceStatus::Available: return "Available";
    case ServiceStatus::UnavailableDisabled: return "UnavailableDisabled";
    case ServiceStatus::UnavailableInvalid: return "UnavailableInvalid";
    case ServiceStatus::UnavailableMissing: return "UnavailableMissing";
    case ServiceStatus::UnavailableUpdating: return "UnavailableUpdating";
    case ServiceStatus::UnavailableOther: return "UnavailableOther";
    }
    // Reached only by a number cast to the enum that matches no enumerator.
    return "UnavailableOther";
}

namespace {

std::string lower(std::string s) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which
    // bytes above 127 become where char is signed.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The kind a key's values must have, worked out from the text of its default, since no type is
// registered with it.
enum class Kind { Bool, Number, Text };

// Digits count as numbers even where they could be booleans: "1" reads as both and becomes Number,
// while "true" or "off" reads only as a boolean and becomes Bool. Text that is neither, the empty
// string included, is Text.
Kind kindOfText(const std::string& t) {
    ConfigValue v{t};
    if (v.asBool() && !v.asNumber()) return Kind::Bool;
    if (v.asNumber()) return Kind::Number;
    return Kind::Text;
}

// The text form a JSON value takes in the service.
std::string textOf(const nlohmann::json& v) {
    // A string is taken without quotes; dump would add them. Numbers become their JSON spelling,
    // and arrays or objects become compact JSON text.
    if (v.is_string()) return v.get<std::string>();
    if (v.is_boolean()) return v.get<bool>() ? "true" : "false";
    return v.dump();
}

// Accepts a value of the matching JSON type or a string that reads as one, so for a numeric
// default both 5 and "5" pass. A bare 1 is refused for a boolean default, though the string "1"
// passes. Null is refused for each kind.
bool fits(Kind want, const nlohmann::json& v) {
    switch (want) {
    case Kind::Bool: return v.is_boolean() || (v.is_string() && ConfigValue{v.get<std::string>()}.asBool());
    case Kind::Number: return v.is_number() || (v.is_string() && ConfigValue{v.get<std::string>()}.asNumber());
    case Kind::Text: return !v.is_null();
    }
    return false;
}

// A configuration is small: a megabyte is past any real one.
constexpr JsonLimits kLimits{1u << 20, 32};

// Regular files only, capped: a pipe would hang the start and a link to a device fill memory.
bool readFile(const std::filesystem::path& p, std::string& out, std::string& error) {
    auto text = CheckedJson::readCapped(p, kLimits.maxBytes, error);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

// Progress callback on the worker thread: a nonzero return makes libcurl give up the transfer. The
// flag is atomic because the destructor sets it from another thread.
int abortWhenCancelled(void* flag, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    return static_cast<std::atomic<bool>*>(flag)->load() ? 1 : 0;
}

// Write callback. libcurl treats a return smaller than the bytes offered as a write error, so
// returning 0 ends the transfer. A body of exactly 1048576 bytes still fits; one more byte fails.
size_t collect(char* data, size_t size, size_t n, void* user) {
    auto* body = static_cast<std::string*>(user);
    // A configuration is small; a huge answer is not one.
    if (body->size() + size * n > kLimits.maxBytes) return 0;
    body->append(data, size * n);
    return size * n;
}

} // namespace

std::optional<bool> ConfigValue::asBool() const {
    std::string t = lower(text);
    if (t == "true" || t == "1" || t == "yes" || t == "on" || t == "y" || t == "t") return true;
    if (t == "false" || t == "0" || t == "no" || t == "off" || t == "n" || t == "f") return false;
    return std::nullopt;
}

std::optional<double> ConfigValue::asNumber() const {
    if (text.empty()) return std::nullopt;
    double v = 0;
    const char* b = text.data();
    const char* e = b + text.size();
    // from_chars takes a minus sign but no leading plus, so "+5" would fail without this step.
    if (*b == '+') ++b;
    auto [p, ec] = std::from_chars(b, e, v);
    // "nan" and "inf" parse, but no setting can be played with them.
    if (ec != std::errc() || p != e || !std::isfinite(v)) return std::nullopt;
    return v;
}

// Defaults load first because merging the values file checks each key against them. The copy to
// the active list is made directly, not through the queue, so values can be read before the first
// tick; the update event for these keys still waits for that tick.
LocalRemoteConfig::LocalRemoteConfig(std::filesystem::path dataFolder) : folder_(std::move(dataFolder)) {
    loadStoredDefaults();
    // What the file holds at start counts as the last activated values.
    reloadFile();
    active_ = fetched_;
}

// The worker uses this object's members, so it has to end before they are destroyed. Setting the
// flag first lets the progress callback break off a transfer, so the join need not wait for the
// full timeout.
LocalRemoteConfig::~LocalRemoteConfig() {
    cancelFetch_ = true;
    if (worker_.joinable()) worker_.join();
}

void LocalRemoteConfig::loadStoredDefaults() {
    if (folder_.empty()) return;
    std::string text, error;
    if (!readFile(folder_ / defaultsFile, text, error)) {
        // A missing file is the normal first start and passes silently; other failures are logged.
        // The comparison depends on the exact wording of the reader's error.
        if (error != "is missing") Log::warning("Remote config: {} {}; the defaults will be registered again", defaultsFile, error);
        return;
    }
    auto doc = CheckedJson::fromText(text, defaultsFile, kLimits);
    const nlohmann::json j = doc ? std::move(doc->json()) : nlohmann::json();
    if (!j.is_array()) {
        Log::warning("Remote config: {} is damaged; the defaults will be registered again", defaultsFile);
        return;
    }
    for (const auto& e : j)
        if (e.is_array() && e.size() == 2 && e[0].is_string() && e[1].is_string())
            put(defaults_, e[0].get<std::string>(), e[1].get<std::string>());
}

// The status is read when the queue runs, not at the call, so a change made before the next tick
// is what gets reported.
void LocalRemoteConfig::checkDependencies(std::function<void(ServiceStatus)> done) {
    queued_.push_back([this, done = std::move(done)] {
        if (done) done(status);
    });
}

// Saves the defaults, replaces the ones held, then drops values that no longer fit. With no folder
// nothing is written and the outcome is a success.
void LocalRemoteConfig::setDefaults(std::vector<std::pair<std::string, std::string>> defaults,
                                    std::function<void(bool, const std::string&)> done) {
    std::string error;
    if (!folder_.empty()) {
        nlohmann::json j = nlohmann::json::array();
        for (const auto& [k, v] : defaults) j.push_back({k, v});
        std::error_code ec;
        // A failure here is not looked at, since opening the temporary file below then fails and
        // sets the error.
        std::filesystem::create_directories(folder_, ec);
        // The text goes to a temporary name and is renamed over the real file, so a write that
        // stops halfway leaves the previous defaults in place. The inner block closes the stream
        // before the rename.
        std::filesystem::path tmp = folder_ / (std::string(defaultsFile) + ".tmp");
        {
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << j.dump();
            if (!out) error = "cannot write " + tmp.string();
        }
        if (error.empty()) {
            std::filesystem::rename(tmp, folder_ / defaultsFile, ec);
            if (ec) error = "cannot replace " + std::string(defaultsFile) + ": " + ec.message();
        }
        if (!error.empty()) std::filesystem::remove(tmp, ec);
    }
    // Unwritten, the defaults still serve this run; the next launch tries to keep them again.
    defaults_ = std::move(defaults);
    // Values read before the defaults were known (a first start) are checked against them now.
    for (auto* list : {&fetched_, &active_}) {
        // With a default of "10", a held "many" is removed and the key falls back to "10", while
        // "12" stays. Both lists are filtered, or a later activation would bring the bad value
        // back; the warning is tied to one list so it isn't logged twice.
        std::erase_if(*list, [&](const Entry& e) {
            const std::string* def = find(defaults_, e.first);
            const Kind want = def ? kindOfText(*def) : Kind::Text;
            const ConfigValue v{e.second};
            const bool fitsKind = want == Kind::Text || (want == Kind::Bool ? v.asBool().has_value() : v.asNumber().has_value());
            if (!fitsKind && list == &fetched_)
                Log::warning("Remote config: {} holds \"{}\", which is not a {}; using the default {}", shortText(e.first),
                             shortText(e.second), want == Kind::Bool ? "true or false" : "number", *def);
            return !fitsKind;
        });
    }
    queued_.push_back([done = std::move(done), error] {
        if (done) done(error.empty(), error);
    });
}

// Defaults come first in the order registered, then active keys without a default. Keys fetched
// but not yet activated are left out.
std::vector<std::string> LocalRemoteConfig::keys() const {
    std::vector<std::string> out;
    for (const auto& [k, v] : defaults_) out.push_back(k);
    for (const auto& [k, v] : active_)
        if (!find(defaults_, k)) out.push_back(k);
    return out;
}

// An active value hides the default, and the key must match exactly, case included. Empty means
// neither list has it.
std::optional<ConfigValue> LocalRemoteConfig::value(const std::string& exactKey) const {
    if (const std::string* v = find(active_, exactKey)) return ConfigValue{*v};
    if (const std::string* v = find(defaults_, exactKey)) return ConfigValue{*v};
    return std::nullopt;
}

// The copy happens when the queue runs, so it takes what is fetched by then. Since tick merges new
// documents before running the queue, an activation asked for earlier includes a document merged
// in that same tick.
void LocalRemoteConfig::activate(std::function<void()> done) {
    queued_.push_back([this, done = std::move(done)] {
        active_ = fetched_;
        if (done) done();
    });
}

// The pointer leads into the list itself and is good only until the list is next changed.
const std::string* LocalRemoteConfig::find(const std::vector<Entry>& list, const std::string& key) {
    for (const auto& [k, v] : list)
        if (k == key) return &v;
    return nullptr;
}

// Replaces in place, so a key keeps its position and a repeated key keeps the last value given.
void LocalRemoteConfig::put(std::vector<Entry>& list, const std::string& key, std::string value) {
    for (auto& [k, v] : list)
        if (k == key) {
            v = std::move(value);
            return;
        }
    list.emplace_back(key, std::move(value));
}

std::vector<std::string> LocalRemoteConfig::merge(const std::string& document, const std::string& source) {
    std::vector<std::string> changed;
    // Size and depth are checked before parsing: the parser and the dump below recurse per level.
    if (document.size() > kLimits.maxBytes) {
        Log::error("Remote config: {} is {} bytes, over the limit of {}; its values are ignored", source,
                   document.size(), kLimits.maxBytes);
        return changed;
    }
    if (CheckedJson::nestingDepth(document, kLimits.maxDepth) > kLimits.maxDepth) {
        Log::error("Remote config: {} is nested more than {} levels deep; its values are ignored", source,
                   kLimits.maxDepth);
        return changed;
    }
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    const auto j = nlohmann::json::parse(document, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        Log::error("Remote config: {} is not a JSON object; its values are ignored", source);
        return changed;
    }
    for (const auto& [key, v] : j.items()) {
        std::string text = textOf(v);
        const std::string* def = find(defaults_, key);
        const std::string* had = find(fetched_, key);
        // The default decides the kind; without one the value fetched earlier does, and a new key
        // accepts whatever isn't null. If "speed" has no default and holds "3", a later "fast" is
        // refused.
        Kind want = def ? kindOfText(*def) : had ? kindOfText(*had) : Kind::Text;
        if (!fits(want, v)) {
            Log::warning("Remote config: {} gives {} the value {}, which is not a {}; keeping the previous value", source,
                         shortText(key), shortValue(v), want == Kind::Bool ? "true or false" : want == Kind::Number ? "number" : "text");
            continue;
        }
        // An equal value is not reported as changed, so rereading the same document raises no
        // update event.
        if (had && *had == text) continue;
        put(fetched_, key, text);
        changed.push_back(key);
    }
    // Set for the local file as well as for a fetched document, even when no key changed. A
    // document refused as a whole returns earlier and leaves the time alone.
    lastFetch_ = Time::nowEpoch();
    return changed;
}

void LocalRemoteConfig::reloadFile() {
    if (folder_.empty()) return;
    std::filesystem::path p = folder_ / valuesFile;
    std::error_code ec;
    if (!std::filesystem::exists(p, ec)) {
        // The values already held stay; clearing the mark makes the file be read again when it
        // reappears.
        fileSeen_ = false;
        return;
    }
    // Time and size are noted before reading. A write that lands during the read then differs from
    // the note and is picked up at a later poll, and an unreadable file is not retried and logged
    // at every poll until it changes.
    fileTime_ = std::filesystem::last_write_time(p, ec);
    fileSize_ = std::filesystem::file_size(p, ec);
    fileSeen_ = true;
    std::string text, error;
    if (!readFile(p, text, error)) {
        Log::error("Remote config: {} {}; keeping the values held", p.string(), error);
        return;
    }
    publish(merge(text, valuesFile));
}

// The event goes through the queue, so listeners run from tick. No changed keys means no event.
void LocalRemoteConfig::publish(std::vector<std::string> changed) {
    if (changed.empty()) return;
    ConfigUpdate u;
    u.updatedKeys = std::move(changed);
    queued_.push_back([this, u] { onUpdate.raise(u); });
}

bool LocalRemoteConfig::setFetchUrl(const std::string& url, float intervalSeconds, float timeoutSeconds) {
    std::string l = lower(url);
    if (!url.empty() && l.rfind("http://", 0) != 0 && l.rfind("https://", 0) != 0) {
        Log::warning("Remote config: only http(s) addresses are fetched; ignoring the address set");
        // A refused address also ends fetching from the one set before.
        url_.clear();
        return false;
    }
    // Lowercasing served only the scheme check; the address keeps its case, as paths can depend on
    // it. An empty address is accepted and turns fetching off.
    url_ = url;
    fetchInterval_ = std::max(0.f, intervalSeconds);
    fetchTimeout_ = std::clamp(timeoutSeconds, 0.5f, 60.f);
    // Due at the next tick, or -1 for nothing planned.
    nextFetch_ = url_.empty() ? -1 : now_;
    return true;
}

// Called from tick only while no fetch is running, so the join below meets a worker that has
// finished or is just returning. It is still required: assigning over a joinable std::thread
// terminates the program.
void LocalRemoteConfig::startFetch() {
    static std::once_flag curlReady;
    std::call_once(curlReady, [] { curl::lib().global_init(CURL_GLOBAL_DEFAULT); });
    if (worker_.joinable()) worker_.join();
    // Set before the thread exists, so tick cannot take the new fetch for a finished one.
    fetching_ = true;
    // Address and timeout are copied in, so setFetchUrl can change the members during a transfer
    // without a race.
    worker_ = std::thread([this, url = url_, timeout = fetchTimeout_] {
        std::string body, error;
        if (CURL* c = curl::lib().easy_init()) {
            char err[CURL_ERROR_SIZE] = {};
            curl::lib().easy_setopt(c, CURLOPT_URL, url.c_str());
            curl::lib().easy_setopt(c, CURLOPT_PROTOCOLS_STR, "http,https");
            curl::lib().easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
            curl::lib().easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
            curl::lib().easy_setopt(c, CURLOPT_MAXREDIRS, 3L);
            curl::lib().easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout * 1000));
            // Keeps libcurl from using signals for timeouts, which is unsuitable in a program with
            // several threads.
            curl::lib().easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
            // Makes HTTP statuses of 400 and above count as errors, so an error page is not handed
            // on as a configuration.
            curl::lib().easy_setopt(c, CURLOPT_FAILONERROR, 1L);
            curl::lib().easy_setopt(c, CURLOPT_ERRORBUFFER, err);
            curl::lib().easy_setopt(c, CURLOPT_WRITEFUNCTION, collect);
            curl::lib().easy_setopt(c, CURLOPT_WRITEDATA, &body);
            // The progress callback is called only when progress is switched on, and it is off by
            // default.
            curl::lib().easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
            curl::lib().easy_setopt(c, CURLOPT_XFERINFOFUNCTION, abortWhenCancelled);
            curl::lib().easy_setopt(c, CURLOPT_XFERINFODATA, &cancelFetch_);
            CURLcode rc = curl::lib().easy_perform(c);
            if (rc != CURLE_OK) error = err[0] ? err : curl::lib().easy_strerror(rc);
            curl::lib().easy_cleanup(c);
        } else {
            error = "no HTTP client";
        }
        // The result is stored before fetching_ is cleared, so a tick that sees the flag down
        // finds the body or the error in place.
        std::lock_guard lock(fetchMutex_);
        if (error.empty()) fetchedBody_ = std::move(body);
        else fetchError_ = std::move(error);
        fetching_ = false;
    });
}

// The order counts: the file and the fetched document are merged first and the queue runs last, so
// update events caused here go out in the same tick.
void LocalRemoteConfig::tick(double now) {
    now_ = now;
    if (!folder_.empty() && now_ >= nextPoll_) {
        nextPoll_ = now_ + pollInterval;
        std::filesystem::path p = folder_ / valuesFile;
        std::error_code ec, ec2;
        bool exists = std::filesystem::exists(p, ec);
        if (exists) {
            auto t = std::filesystem::last_write_time(p, ec);
            auto size = std::filesystem::file_size(p, ec2);
            // The file can vanish between the checks, so both error codes must be clear. Size is
            // compared too, because two writes can share one timestamp.
            if (!ec && !ec2 && (!fileSeen_ || t != fileTime_ || size != fileSize_)) reloadFile();
        } else {
            fileSeen_ = false;
        }
    }
    if (!url_.empty() && nextFetch_ >= 0 && now_ >= nextFetch_ && !fetching_) {
        // Counted from the start of the fetch: at 100 with an interval of 60 the next is due at
        // 160, or once the running one ends if that is later. An interval of 0 leaves -1, so it
        // runs once.
        nextFetch_ = fetchInterval_ > 0 ? now_ + fetchInterval_ : -1;
        startFetch();
    }
    if (!fetching_) {
        std::optional<std::string> body, error;
        {
            std::lock_guard lock(fetchMutex_);
            // Taking the result out leaves empty slots, so one answer is merged once.
            body = std::exchange(fetchedBody_, std::nullopt);
            error = std::exchange(fetchError_, std::nullopt);
        }
        // The address itself may carry a token, so the log names only the outcome.
        if (error) Log::warning("Remote config: the fetch failed ({}); keeping the values held", *error);
        if (body) publish(merge(*body, "the fetched document"));
    }
    // Moved out before running, because a callback may queue more work; that would upset the loop
    // over the live vector. Such work waits for the next tick.
    auto work = std::move(queued_);
    queued_.clear();
    for (auto& fn : work) fn();
}

} // namespace game
