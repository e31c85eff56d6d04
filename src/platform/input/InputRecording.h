#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/input/Input.h"

namespace game {

// Everything a run needs to be played again: the launch arguments, the checksums of the data
// it read, the starting save, every input event with its frame and, for a window run, the
// clock's reading at each frame and the window size. Stored as small text, one record a line;
// floats in hexadecimal so they read back to the same bits. The README describes the lines.
struct InputRecording {
    static constexpr int kVersion = 1;
    static constexpr const char* kMagic = "stickarchers-replay";

    std::vector<std::string> args;                          // the launch options (no --record)
    bool window = false;                                    // a window run: times and sizes follow
    double clockStart = 0, wallStart = 0;                   // the clock before the first frame
    std::string save = "none";                              // checksum of the starting save file
    std::vector<std::pair<std::string, std::string>> data;  // data file name, checksum
    struct ScreenSize {
        int frame, width, height;
        float dpi;
    };
    std::vector<ScreenSize> screens;
    std::vector<std::pair<int, double>> times; // frame, the clock's seconds for it
    struct FrameEvent {
        int frame;
        Input::Pending event;
    };
    std::vector<FrameEvent> events;
    struct Notice {
        int frame;
        int kind; // 0 pause, 1 focus
        bool value;
    };
    std::vector<Notice> notices;
    int frames = 0; // how many frames the run played

    std::string text() const;
    // Nothing on a bad file, with the first bad line in `error`.
    static std::optional<InputRecording> parse(std::string_view text, std::string& error);
};

// 64-bit FNV-1a: checksums of data files, saves and frames.
uint64_t fnv1a64(std::string_view bytes);
std::string hex64(uint64_t v);

} // namespace game
