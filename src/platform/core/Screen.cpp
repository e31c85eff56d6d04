#include "platform/core/Screen.h"

namespace game {

namespace {
int w = 1280, h = 720;
float d = 160;
} // namespace

int Screen::targetFrameRate = 60;
bool Screen::neverSleep = false;
int Screen::width() { return w; }
int Screen::height() { return h; }
float Screen::dpi() { return d; }
void Screen::set(int width, int height, float dpi) {
    w = width > 0 ? width : 1;
    h = height > 0 ? height : 1;
    d = dpi > 0 ? dpi : 160;
}

} // namespace game
