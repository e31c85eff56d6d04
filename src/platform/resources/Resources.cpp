/*
 * Maps relative resource names to files by trying each search folder in order, then reads them
 * through CheckedJson's capped reader or its parser. The folder list and the unload hooks belong
 * to the running engine, and state() fetches them afresh on each call. With no engine it gives
 * null: lookups fall back to the default folders, while adding a folder or loading a template is
 * refused with a log line.
 */
#include "platform/resources/Resources.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"
#include "platform/core/EngineSystem.h"
#include "platform/log/Log.h"
#include "platform/resources/CheckedJson.h"

namespace game {

namespace fs = std::filesystem;

namespace {
// Order is priority, since resolve() takes the first match: a folder from GAME_RESOURCES overrides
// the two built-in ones.
std::vector<fs::path> defaultPaths() {
    std::vector<fs::path> v;
    if (const char* env = std::getenv("GAME_RESOURCES")) v.emplace_back(env);
    v.emplace_back(GAME_SOURCE_RESOURCES);
    v.emplace_back(GAME_BUILD_RESOURCES);
    return v;
}

// The running engine's resource folders and asset-cache sweeps; they go with the engine.
struct ResourceState : EngineSystem {
    std::vector<fs::path> paths = defaultPaths();
    std::vector<std::function<void()>> unloadHooks;
};

ResourceState* state() {
    auto* e = Engine::currentOrNull();
    return e ? &e->system<ResourceState>() : nullptr;
}
} // namespace

bool Resources::isSafeName(const std::string& name) {
    if (name.empty() || name.size() > 512) return false;
    // A leading '/' must go because joining an absolute path onto a root discards the root.
    if (name.front() == '/' || name.find('\\') != std::string::npos || name.find('\0') != std::string::npos)
        return false;
    // Whole path parts are compared, so "a..b" passes and "a/../b" does not.
    for (const auto& part : fs::path(name))
        if (part == ".." || part == ".") return false;
    return true;
}

void Resources::addSearchPath(const fs::path& dir) {
    auto* s = state();
    if (!s) {
        Log::warning("Resource folder '{}' added with no engine running; ignored", dir.string());
        return;
    }
    // Inserting can move the vector's storage, so don't add a folder while looping over
    // searchPaths().
    s->paths.insert(s->paths.begin(), dir);
}

const std::vector<fs::path>& Resources::searchPaths() {
    if (auto* s = state()) return s->paths;
    static const std::vector<fs::path> none = defaultPaths();
    return none;
}

std::optional<fs::path> Resources::resolve(const std::string& name) {
    if (!isSafeName(name)) {
        Log::error("Bad resource name '{}'", name);
        return std::nullopt;
    }
    // A name that has its extension is looked up as given; the others may leave it out.
    const bool hasExt = fs::path(name).has_extension();
    // Folders are the outer loop: "x.json" in an earlier folder beats "x.txt" in a later one.
    for (const auto& root : searchPaths()) {
        for (const char* ext : {"", ".txt", ".json"}) {
            // Any dot suffix counts as an extension, so "level1.2" is tried only as written.
            if (hasExt && *ext) break;
            fs::path p = root / (name + ext);
            std::error_code ec;
            if (fs::is_regular_file(p, ec)) return p;
        }
    }
    return std::nullopt;
}

std::vector<std::string> Resources::list(const std::string& folder, const std::string& ext) {
    std::vector<std::string> names;
    if (!isSafeName(folder)) {
        Log::error("Bad resource folder '{}'", folder);
        return names;
    }
    for (const auto& root : searchPaths()) {
        std::error_code ec;
        // A folder absent under this root sets `ec` and the loop is skipped; the next root is
        // still searched.
        for (fs::directory_iterator it(root / folder, ec), end; !ec && it != end; it.increment(ec)) {
            const fs::path& p = it->path();
            std::error_code fileEc;
            // extension() includes the dot, so `ext` must be given as ".json", not "json".
            if (p.extension() != ext || !fs::is_regular_file(p, fileEc)) continue;
            std::string name = folder + "/" + p.stem().string();
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::optional<std::string> Resources::loadText(const std::string& name) {
    auto p = resolve(name);
    if (!p) return std::nullopt;
    std::string error;
    auto text = CheckedJson::readCapped(*p, JsonLimits{}.maxBytes, error);
    if (!text) Log::error("Resource '{}' {}; not read", name, error);
    return text;
}

std::optional<nlohmann::json> Resources::loadJson(const std::string& name) {
    auto doc = CheckedJson::load(name, {}, false);
    if (!doc) return std::nullopt;
    return std::move(doc->json());
}

GameObject* Resources::load(const std::string& name) {
    if (!isSafeName(name)) {
        Log::error("Bad resource name '{}'", name);
        return nullptr;
    }
    auto* e = Engine::currentOrNull();
    if (!e) {
        Log::error("Template '{}' asked for with no engine running", name);
        return nullptr;
    }
    return e->templates().get(name);
}

// Runs a copy of the hook list, so a hook may register another without breaking the loop; the new
// one first runs on the next call.
void Resources::unloadUnusedAssets() {
    // Text and JSON are read fresh each time; caches of sprites and sounds hook in here.
    if (auto* s = state())
        for (auto& fn : std::vector<std::function<void()>>(s->unloadHooks)) fn();
}

// The reference points into the engine's state and must not be kept beyond the engine's life.
std::vector<std::function<void()>>& Resources::unloadHooks() {
    if (auto* s = state()) return s->unloadHooks;
    static std::vector<std::function<void()>> none;
    none.clear(); // with no engine there is nothing to sweep, and nothing is kept
    return none;
}

} // namespace game
