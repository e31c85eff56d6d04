#pragma once
#include <nlohmann/json.hpp>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class GameObject;

// Game resources by name, looked up under the resource folders ("Language/0", "data/spin").
// Names are relative and may not climb out of the folders: a bad name reads as missing.
class Resources {
public:
    // Texts of regular files up to the data size cap; anything else is logged and reads as missing.
    static std::optional<std::string> loadText(const std::string& name);
    // JSON documents through CheckedJson (regular file, size and depth caps); a refusal is logged
    // with its cause and reads as missing, a missing file silently.
    static std::optional<nlohmann::json> loadJson(const std::string& name);
    // A template object by resource name (see Templates).
    static GameObject* load(const std::string& name);
    // The file behind a name (as given, then, when it has no extension, with .txt / .json), if any.
    static std::optional<std::filesystem::path> resolve(const std::string& name);
    static bool isSafeName(const std::string& name);
    // The names (folder + stem, "Language/Screens/menu") of the regular files with extension `ext`
    // directly in `folder` under every resource folder, each name once, sorted.
    static std::vector<std::string> list(const std::string& folder, const std::string& ext);
    static void addSearchPath(const std::filesystem::path& dir);
    // The running engine's folders, newest first; the defaults when no engine runs.
    static const std::vector<std::filesystem::path>& searchPaths();
    // Frees cached assets that nothing holds any more.
    static void unloadUnusedAssets();
    // Asset caches register a sweep that drops entries nobody holds.
    static std::vector<std::function<void()>>& unloadHooks();
};

} // namespace game
