#pragma once

namespace game {

// The running engine's output surface as the game sees it, set by the backend. With no engine
// running, reads give the reference size and writes are ignored.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void set(int width, int height, float dpi);
    static int targetFrameRate();
    static void setTargetFrameRate(int fps);
    static bool neverSleep();
    static void setNeverSleep(bool on);
};

struct ScreenState {
    int width = 1280, height = 720;
    float dpi = 160;
    int targetFrameRate = 60;
    bool neverSleep = false;
};

} // namespace game
