#pragma once

namespace game {

// The output surface as the game sees it, set by the backend.
class Screen {
public:
    static int width();
    static int height();
    static float dpi();
    static void set(int width, int height, float dpi);
    static int targetFrameRate;
    static bool neverSleep;
};

} // namespace game
