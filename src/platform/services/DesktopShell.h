#pragma once
#include <filesystem>
#include <optional>
#include <string>

namespace game {

// What the desk's own session offers the game: its pictures folder and its file manager.
class DesktopShell {
public:
    // The user's pictures folder as the desktop names it (XDG_PICTURES_DIR in
    // $XDG_CONFIG_HOME/user-dirs.dirs, else ~/Pictures). Empty when no home is known.
    static std::filesystem::path picturesFolder();
    // Reads XDG_PICTURES_DIR out of a user-dirs.dirs text, with $HOME expanded.
    static std::optional<std::filesystem::path> picturesFromUserDirs(const std::string& text,
                                                                     const std::filesystem::path& home);
    // Shows an existing local folder in the file manager (xdg-open, no shell); false if it
    // cannot be asked.
    static bool openFolder(const std::filesystem::path& folder);
};

} // namespace game
