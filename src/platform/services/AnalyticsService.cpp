/*
 * Records analytics events as JSON lines, in memory and, given a data folder, in a file that is
 * rotated by size. The constructor settles the install identifier and opens the file; logEvent(),
 * setUserProperty() and startAttribution() each build one line and hand it to write(). write()
 * alone touches the file and its running size, and closing the stream there is what switches file
 * output off for good.
 */
#include "platform/services/AnalyticsService.h"

#include <nlohmann/json.hpp>

#include <random>
#include <sstream>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace game {

namespace {

// Each byte gives two digits, so 0xa7 becomes "a7" and 16 bytes give the 32 characters that
// isHexId() demands.
std::string randomHex(size_t bytes) {
    std::random_device rd;
    std::string s;
    const char* digits = "0123456789abcdef";
    for (size_t i = 0; i < bytes; ++i) {
        unsigned b = rd() & 0xff;
        s += digits[b >> 4];
        s += digits[b & 15];
    }
    return s;
}

bool isHexId(const std::string& s) {
    if (s.size() != 32) return false;
    for (char c : s)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

} // namespace

JsonLinesAnalytics::JsonLinesAnalytics(std::filesystem::path dataFolder) {
    if (!dataFolder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(dataFolder, ec);
        std::ifstream in(dataFolder / idFile);
        std::getline(in, installId_);
        // A missing, empty or damaged file fails this test alike, and a new identifier then
        // replaces it.
        if (!isHexId(installId_)) {
            installId_ = randomHex(16);
            std::ofstream(dataFolder / idFile) << installId_ << '\n';
        }
        file_ = dataFolder / linesFile;
        out_.open(file_, std::ios::app);
        // The file is opened for appending, so lines from earlier runs have to count towards the
        // size limit.
        const auto size = std::filesystem::file_size(file_, ec);
        written_ = ec ? 0 : static_cast<size_t>(size);
        if (!out_) Log::error("Analytics: cannot write {}; events go to the log only", file_.string());
    } else {
        installId_ = randomHex(16);
    }
}

void JsonLinesAnalytics::write(const std::string& line) {
    recent_.push_back(line);
    while (recent_.size() > kRecent) recent_.pop_front();
    if (!out_.is_open()) return;
    // Kept to a size: past the limit the file becomes "analytics.jsonl.1" (the older one goes).
    if (written_ + line.size() + 1 > maxBytes) {
        out_.close();
        std::error_code ec;
        std::filesystem::rename(file_, file_.string() + ".1", ec);
        if (ec) Log::warning("Analytics: cannot rotate {} ({}); starting it over", file_.string(), ec.message());
        // Truncating matters when the rename failed: the old file is still there and would
        // otherwise keep growing past the limit.
        out_.open(file_, std::ios::trunc);
        written_ = 0;
    }
    out_ << line << '\n';
    out_.flush();
    if (!out_) {
        // A full disk: said once; the lines stay in memory (recentLines) and writing stops.
        Log::error("Analytics: writing {} failed (disk full?); later events go to the log only", file_.string());
        out_.close();
        return;
    }
    written_ += line.size() + 1;
}

void JsonLinesAnalytics::setUserId(const std::string& id) {
    // Only the install's own identifier is accepted: nothing that names a person or a device.
    if (id != installId_) {
        Log::warning("Analytics: a user identifier other than the install's own was refused");
        return;
    }
    userId_ = id;
}

void JsonLinesAnalytics::logEvent(const std::string& name, const std::vector<AnalyticsParam>& params) {
    if (!enabled_) return;
    nlohmann::ordered_json j;
    j["time"] = Time::now().toString();
    j["install"] = installId_;
    j["event"] = name;
    nlohmann::ordered_json p = nlohmann::ordered_json::object();
    // The visit keeps each value's own type, so numbers stay unquoted in the JSON. If two
    // parameters share a name, the later one wins.
    for (const auto& a : params) std::visit([&](const auto& v) { p[a.name] = v; }, a.value);
    j["params"] = p;
    // Invalid UTF-8 is replaced rather than making dump() throw. Without indentation, line breaks
    // inside values are escaped, which keeps each event on one line.
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::info("Analytics: {}", line);
    write(line);
}

void JsonLinesAnalytics::setUserProperty(const std::string& name, const std::string& value) {
    if (!enabled_) return;
    nlohmann::ordered_json j;
    j["time"] = Time::now().toString();
    j["install"] = installId_;
    j["property"] = name;
    j["value"] = value;
    std::string line = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    Log::info("Analytics: {}", line);
    write(line);
}

void JsonLinesAnalytics::startAttribution(const std::string& appToken, const std::string& environment,
                                          const std::string& logLevel) {
    if (appToken.empty()) return;
    attribution_ = true;
    nlohmann::ordered_json j;
    j["time"] = Time::now().toString();
    j["install"] = installId_;
    j["attribution"] = "start";
    j["environment"] = environment;
    j["logLevel"] = logLevel;
    std::string line = j.dump();
    Log::info("Attribution started ({} environment)", environment);
    write(line);
}

// The event is raised before this call returns, so a listener has to be subscribed beforehand to
// receive the token.
void JsonLinesAnalytics::registerForPush() { onPushToken.raise("local-" + randomHex(8)); }

} // namespace game
