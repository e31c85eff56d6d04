/*
 * Reads JSON under limits on size and nesting, then hands out values with type and range checks
 * that log a problem and fall back to a default. load() finds the resource, fromFile() reads it
 * through readCapped(), and fromText() checks the limits before it parses. A JsonField is a
 * pointer into the parsed document plus the file and path used in messages, so it must not outlive
 * that document. Looking up something absent gives a field with a null node instead of an error,
 * which lets lookups be chained and judged only at the final read.
 */
#include "platform/resources/CheckedJson.h"

#include <algorithm>
#include <cmath>
#include <fstream>

#include "platform/log/Log.h"
#include "platform/resources/Resources.h"

namespace game {

namespace fs = std::filesystem;

// The limit counts bytes, and the note gives the full length. With a limit of 4, "abcé" (5 bytes)
// would be cut inside the é, so the cut moves back to 3 and gives "abc... (5 bytes)".
std::string shortText(std::string_view s, std::size_t maxChars) {
    if (s.size() <= maxChars) return std::string(s);
    // Cut on a character boundary so the log stays valid UTF-8.
    std::size_t cut = maxChars;
    while (cut > 0 && (static_cast<unsigned char>(s[cut]) & 0xC0) == 0x80) --cut;
    return std::string(s.substr(0, cut)) + "... (" + std::to_string(s.size()) + " bytes)";
}

std::string shortValue(const nlohmann::json& v, std::size_t maxChars) {
    // Containers are only named: dumping a big one to cut it would cost its whole size.
    if (v.is_object()) return "an object of " + std::to_string(v.size()) + " fields";
    if (v.is_array()) return "a list of " + std::to_string(v.size()) + " values";
    // The replace handler matters: by default dump() throws on a string that is not valid UTF-8,
    // and this runs while an error is being reported.
    return shortText(v.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), maxChars);
}

namespace {
// Bounds as written in the code: 1000000 not 1e+06, 0.2 not a float's 0.20000000298.
std::string bound(double v) {
    // The size test keeps the cast within the range of long long and also sends infinity to the
    // other format.
    if (v == std::floor(v) && std::fabs(v) < 1e15) return fmt::format("{}", static_cast<long long>(v));
    return fmt::format("{:.6g}", v);
}
} // namespace

JsonField::JsonField(const nlohmann::json* node, std::string file, std::string path)
    : node_(node), file_(std::move(file)), path_(std::move(path)) {}

// Builds the path even when the child is absent, so a later message can name it, as in shop.price.
// The required mark is not handed on to children.
JsonField JsonField::operator[](std::string_view key) const {
    std::string p = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
    const nlohmann::json* child = nullptr;
    if (node_ && node_->is_object()) {
        // find() rather than [], because indexing a const object by a key it lacks is undefined.
        auto it = node_->find(key);
        if (it != node_->end()) child = &*it;
    }
    return JsonField(child, file_, std::move(p));
}

// A wrong type or an index past the end gives an empty field, with a path such as items[3].
JsonField JsonField::operator[](std::size_t index) const {
    std::string p = path_ + "[" + std::to_string(index) + "]";
    const nlohmann::json* child = node_ && node_->is_array() && index < node_->size() ? &(*node_)[index] : nullptr;
    return JsonField(child, file_, std::move(p));
}

// Returns a marked copy, made to be chained just before the read; the original stays optional.
JsonField JsonField::required() const {
    JsonField f = *this;
    f.required_ = true;
    return f;
}

// Single values count as 0 here, whereas the library's own size() gives 1 for them.
std::size_t JsonField::size() const {
    return node_ && (node_->is_array() || node_->is_object()) ? node_->size() : 0;
}

std::vector<std::string> JsonField::keys() const {
    std::vector<std::string> out;
    if (isObject())
        for (const auto& [k, v] : node_->items()) out.push_back(k);
    return out;
}

void JsonField::reject(std::string_view why) const {
    Log::error("{}: {} {} (got {})", file_, path_.empty() ? "the document" : path_, why,
               node_ ? shortValue(*node_) : std::string("nothing"));
}

// Absence is normal for an optional field, so it is logged only after required().
void JsonField::missing() const {
    if (required_) Log::error("{}: {} is missing", file_, path_.empty() ? "the document" : path_);
}

// An absent field is logged only if required, a value of the wrong type always. An explicit null
// counts as present and so as the wrong type.
bool JsonField::expectObject() const {
    if (!node_) {
        missing();
        return false;
    }
    if (node_->is_object()) return true;
    reject("must be an object");
    return false;
}

bool JsonField::expectArray() const {
    if (!node_) {
        missing();
        return false;
    }
    if (node_->is_array()) return true;
    reject("must be a list");
    return false;
}

std::optional<double> JsonField::numberIf(double min, double max) const {
    if (!node_) {
        missing();
        return std::nullopt;
    }
    if (!node_->is_number()) {
        reject("must be a number");
        return std::nullopt;
    }
    const double v = node_->get<double>();
    // Values out of range are refused, not clamped: 12 against 0 to 10 yields nothing, and
    // number() then returns its default. The finite test is needed because NaN passes both
    // comparisons.
    if (!std::isfinite(v) || v < min || v > max) {
        reject(fmt::format("must be a number from {} to {}", bound(min), bound(max)));
        return std::nullopt;
    }
    return v;
}

// The library stores numbers as unsigned, signed or floating, and each kind is brought to long
// long in its own way. A number that does not convert leaves v empty for the shared range message
// at the end.
std::optional<long long> JsonField::integerIf(long long min, long long max) const {
    if (!node_) {
        missing();
        return std::nullopt;
    }
    std::optional<long long> v;
    // Tested first because the library also calls an unsigned value an integer, and one too big
    // for long long would wrap if read as signed.
    if (node_->is_number_unsigned()) {
        const auto u = node_->get<unsigned long long>();
        if (u <= static_cast<unsigned long long>(max)) v = static_cast<long long>(u);
    } else if (node_->is_number_integer()) {
        v = node_->get<long long>();
    } else if (node_->is_number_float()) {
        // 3.0 is a whole number written by a tool; 3.5 and 1e30 are not what was meant.
        const double d = node_->get<double>();
        if (std::isfinite(d) && d == std::floor(d) && d >= double(min) && d <= double(max)) v = static_cast<long long>(d);
    } else {
        reject("must be a whole number");
        return std::nullopt;
    }
    // Also catches fractions: 3.5 against 0 to 10 is reported as not being a whole number from 0
    // to 10.
    if (!v || *v < min || *v > max) {
        reject(fmt::format("must be a whole number from {} to {}", min, max));
        return std::nullopt;
    }
    return v;
}

// The default is returned as given, without a range check, so it may lie outside the range to mark
// an absent value.
double JsonField::number(double def, double min, double max) const { return numberIf(min, max).value_or(def); }

float JsonField::real(float def, float min, float max) const {
    return static_cast<float>(numberIf(min, max).value_or(def));
}

// The bounds are ints, so an accepted value fits the cast.
int JsonField::integer(int def, int min, int max) const { return static_cast<int>(integerIf(min, max).value_or(def)); }

long long JsonField::integer64(long long def, long long min, long long max) const {
    return integerIf(min, max).value_or(def);
}

// Takes real booleans only; 1 or "true" is rejected and gives the default.
bool JsonField::flag(bool def) const {
    if (!node_) {
        missing();
        return def;
    }
    if (node_->is_boolean()) return node_->get<bool>();
    reject("must be true or false");
    return def;
}

// The length is counted in bytes, and a text that is too long is refused whole rather than cut.
std::string JsonField::text(const std::string& def, std::size_t maxLength) const {
    if (!node_) {
        missing();
        return def;
    }
    if (!node_->is_string()) {
        reject("must be a text");
        return def;
    }
    const auto& s = node_->get_ref<const std::string&>();
    if (s.size() > maxLength) {
        reject(fmt::format("must be at most {} characters", maxLength));
        return def;
    }
    return s;
}

// Scans brackets without parsing. Those inside strings are skipped, and the escape flag keeps \"
// from ending a string: {"a":[1,"]"]} gives 2. Returns as soon as the depth passes stopAt, so the
// result is at most stopAt + 1. Whether brackets match is left to the parser.
int CheckedJson::nestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) escaped = false;
            else if (c == '\\') escaped = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > stopAt) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

// On failure, error receives a phrase that reads on from a label, such as "is missing"; fromFile()
// joins the two.
std::optional<std::string> CheckedJson::readCapped(const fs::path& file, std::size_t maxBytes, std::string& error) {
    std::error_code ec;
    // status follows links: a link to a device or a pipe is refused like the thing itself.
    const fs::file_status st = fs::status(file, ec);
    if (ec || !fs::exists(st)) {
        error = "is missing";
        return std::nullopt;
    }
    if (fs::is_directory(st)) {
        error = "is a folder, not a file";
        return std::nullopt;
    }
    if (!fs::is_regular_file(st)) {
        error = "is not a regular file (a pipe, a device or a socket)";
        return std::nullopt;
    }
    const auto size = fs::file_size(file, ec);
    // If the size cannot be had, this check is skipped and the buffer below starts at the full
    // cap.
    if (!ec && size > maxBytes) {
        error = fmt::format("is {} bytes, over the limit of {}", size, maxBytes);
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot be opened for reading (permission denied?)";
        return std::nullopt;
    }
    // Read at most one byte past the cap: a file that grows while read is still refused. The
    // buffer starts at the size the file says it has (a cap of megabytes, cleared for every
    // small file, cost more than the parsing) and grows only if the file does.
    const std::size_t cap = maxBytes + 1;
    // One byte more than the stated size lets a single read show the end: a file of 100 bytes
    // leaves the 101-byte buffer unfilled.
    std::string out(ec ? cap : std::min<std::size_t>(cap, static_cast<std::size_t>(size) + 1), '\0');
    std::size_t got = 0;
    while (true) {
        in.read(out.data() + got, static_cast<std::streamsize>(out.size() - got));
        got += static_cast<std::size_t>(in.gcount());
        if (in.bad()) {
            error = "could not be read (an input/output error)";
            return std::nullopt;
        }
        // A buffer not filled means the end was reached. A full one may mean more data, so it
        // doubles until it reaches the cap.
        if (got < out.size() || out.size() >= cap) break;
        out.resize(std::min(cap, out.size() * 2));
    }
    out.resize(got);
    // At most maxBytes + 1 bytes were read, so the extra byte alone proves the file is too long.
    if (out.size() > maxBytes) {
        error = fmt::format("grew past the limit of {} bytes while read", maxBytes);
        return std::nullopt;
    }
    return out;
}

std::optional<CheckedJson> CheckedJson::fromText(std::string_view text, const std::string& label, JsonLimits limits) {
    // Size and depth are checked before the parser builds anything from the text.
    if (text.size() > limits.maxBytes) {
        Log::error("{}: {} bytes, over the limit of {}; not read", label, text.size(), limits.maxBytes);
        return std::nullopt;
    }
    if (nestingDepth(text, limits.maxDepth) > limits.maxDepth) {
        Log::error("{}: nested more than {} levels deep; not read", label, limits.maxDepth);
        return std::nullopt;
    }
    try {
        // With exceptions turned off, bad syntax gives a discarded value; the catch below is for
        // other failures, such as running out of memory.
        auto j = nlohmann::json::parse(text, nullptr, false);
        if (j.is_discarded()) {
            Log::error("{}: not valid JSON; not read", label);
            return std::nullopt;
        }
        return CheckedJson(std::move(j), label);
    } catch (const std::exception& e) {
        Log::error("{}: could not be read ({})", label, shortText(e.what(), 120));
        return std::nullopt;
    }
}

std::optional<CheckedJson> CheckedJson::fromFile(const fs::path& file, const std::string& label, JsonLimits limits) {
    std::string error;
    auto text = readCapped(file, limits.maxBytes, error);
    if (!text) {
        Log::error("{} {}; not read", label, error);
        return std::nullopt;
    }
    return fromText(*text, label, limits);
}

std::optional<CheckedJson> CheckedJson::load(const std::string& resourceName, JsonLimits limits, bool mustExist) {
    // The label shows the name with the extension that is tried: levels/one is logged as
    // levels/one.json, while a name that has an extension stays as it is.
    const std::string label = fs::path(resourceName).has_extension() ? resourceName : resourceName + ".json";
    if (!Resources::isSafeName(resourceName)) {
        Log::error("Bad resource name '{}'", shortText(resourceName));
        return std::nullopt;
    }
    // Resolved by hand rather than through Resources::resolve: a folder or a pipe under the
    // name must be reported as what it is, not as missing.
    for (const auto& root : Resources::searchPaths()) {
        for (const char* ext : {"", ".json"}) {
            // A name with its own extension is tried only as written.
            if (fs::path(resourceName).has_extension() && *ext) break;
            const fs::path p = root / (resourceName + ext);
            std::error_code ec;
            // symlink_status does not follow links, so a dangling link still counts as found and
            // is reported by fromFile(). For a name without an extension, a folder is passed over
            // so that levels.json can be found beside a folder called levels.
            if (!fs::exists(fs::symlink_status(p, ec)) || (!*ext && fs::is_directory(p, ec) &&
                                                           !fs::path(resourceName).has_extension()))
                continue;
            // The first match in search order decides: if it cannot be read, later roots are not
            // tried.
            return fromFile(p, label, limits);
        }
    }
    // mustExist silences only a complete absence; a file that was found but is bad is logged
    // either way.
    if (mustExist) Log::error("{} is missing", label);
    return std::nullopt;
}

} // namespace game
