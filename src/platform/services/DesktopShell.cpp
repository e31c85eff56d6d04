/*
 * Finds the user's pictures folder and asks the desktop to show a folder. picturesFolder() passes
 * the text of user-dirs.dirs to picturesFromUserDirs(), which works on the string alone; when that
 * gives nothing, the answer is Pictures under the home folder. openFolder() starts xdg-open in a
 * separate process and does not learn how it ended.
 */
#include "platform/services/DesktopShell.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/log/Log.h"

namespace game {

namespace fs = std::filesystem;

std::optional<fs::path> DesktopShell::picturesFromUserDirs(const std::string& text, const fs::path& home) {
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        const std::string key = "XDG_PICTURES_DIR=";
        size_t at = line.find_first_not_of(" \t");
        // Matching from the first non-blank character skips commented lines, which begin with #
        // and not with the key.
        if (at == std::string::npos || line.compare(at, key.size(), key) != 0) continue;
        std::string value = line.substr(at + key.size());
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        // Index 5 is the character after $HOME, so "$HOME/Pics" drops 6 characters and gives home
        // / "Pics". With its slash left on, the right side would be absolute and operator/ would
        // discard home.
        if (value.rfind("$HOME", 0) == 0) return home / value.substr(value.size() > 5 && value[5] == '/' ? 6 : 5);
        if (!value.empty() && value.front() == '/') return fs::path(value);
        return std::nullopt; // relative paths are not valid in that file
    }
    return std::nullopt;
}

fs::path DesktopShell::picturesFolder() {
    const char* homeEnv = std::getenv("HOME");
    if (!homeEnv || !*homeEnv) return {};
    fs::path home = homeEnv;
    const char* configEnv = std::getenv("XDG_CONFIG_HOME");
    fs::path config = configEnv && *configEnv ? fs::path(configEnv) : home / ".config";
    if (std::ifstream in(config / "user-dirs.dirs"); in) {
        std::ostringstream text;
        text << in.rdbuf();
        if (auto p = picturesFromUserDirs(text.str(), home)) return *p;
    }
    return home / "Pictures";
}

bool DesktopShell::openFolder(const fs::path& folder) {
    std::error_code ec;
    if (!folder.is_absolute() || !fs::is_directory(folder, ec)) {
        Log::error("Not shown: {} is not a folder", folder.string());
        return false;
    }
    // Double fork so the file manager is never left as our zombie; the path is one argument.
    pid_t pid = fork();
    if (pid == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", folder.c_str(), static_cast<char*>(nullptr));
            // Reached only when exec fails; _exit skips the exit handlers and stdio buffers copied
            // from the game.
            _exit(127);
        }
        _exit(0);
    }
    if (pid < 0) {
        Log::error("Cannot show the folder {}", folder.string());
        return false;
    }
    // The first child exits at once, so this wait is short.
    waitpid(pid, nullptr, 0);
    Log::info("Showing the folder {}", folder.string());
    return true;
}

} // namespace game
