#include "platform/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

namespace fs = std::filesystem;

namespace {
std::vector<fs::path>& paths() {
    static std::vector<fs::path> p = [] {
        std::vector<fs::path> v;
        if (const char* env = std::getenv("GAME_RESOURCES")) v.emplace_back(env);
        v.emplace_back(GAME_SOURCE_RESOURCES);
        v.emplace_back(GAME_BUILD_RESOURCES);
        return v;
    }();
    return p;
}
} // namespace

bool Resources::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > 512) return false;
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

void Resources::addSearchPath(const fs::path& dir) { paths().insert(paths().begin(), dir); }
const std::vector<fs::path>& Resources::searchPaths() { return paths(); }

std::optional<fs::path> Resources::resolve(const std::string& name) {
    if (!isSafeName(name)) {
        Log::error("Bad resource name '{}'", name);
        return std::nullopt;
    }
    for (const auto& root : paths()) {
        for (const char* ext : {"", ".txt", ".json"}) {
            fs::path p = root / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::optional<std::string> Resources::loadText(const std::string& name) {
    auto p = resolve(name);
    if (!p) return std::nullopt;
    std::ifstream in(*p, std::ios::binary);
    if (!in) {
        Log::error("Cannot read resource '{}'", name);
        return std::nullopt;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

std::optional<nlohmann::json> Resources::loadJson(const std::string& name) {
    auto text = loadText(name);
    if (!text) return std::nullopt;
    auto j = nlohmann::json::parse(*text, nullptr, false);
    if (j.is_discarded()) {
        Log::error("Resource '{}' is not valid JSON", name);
        return std::nullopt;
    }
    return j;
}

GameObject* Resources::load(const std::string& name) {
    if (!isSafeName(name)) {
        Log::error("Bad resource name '{}'", name);
        return nullptr;
    }
    return Engine::current().templates().get(name);
}

void Resources::unloadUnusedAssets() {
    // Text and JSON are read fresh each time; caches of sprites and sounds hook in here.
    for (auto& fn : unloadHooks()) fn();
}

std::vector<std::function<void()>>& Resources::unloadHooks() {
    static std::vector<std::function<void()>> h;
    return h;
}

} // namespace game
