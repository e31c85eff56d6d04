/*
 * Static access to the running engine's ScreenState. Getters go through read and setters through
 * write, which keeps the case of no engine in two places.
 */
#include "platform/core/Screen.h"

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

namespace {
ScreenState read() {
    // Returns a copy; with no engine it holds the defaults, 1280 by 720 at 160 dpi.
    auto* e = Engine::currentOrNull();
    return e ? e->screen() : ScreenState{};
}

ScreenState* write(const char* what) {
    auto* e = Engine::currentOrNull();
    if (!e) Log::warning("Screen {} set with no engine running; ignored", what);
    return e ? &e->screen() : nullptr;
}
} // namespace

int Screen::width() { return read().width; }
int Screen::height() { return read().height; }
float Screen::dpi() { return read().dpi; }
int Screen::targetFrameRate() { return read().targetFrameRate; }
bool Screen::neverSleep() { return read().neverSleep; }

void Screen::set(int width, int height, float dpi) {
    if (auto* s = write("size")) {
        // Sizes never drop below 1 and a dpi that isn't positive becomes 160: set(0, 720, 0)
        // stores 1 by 720 at 160.
        s->width = width > 0 ? width : 1;
        s->height = height > 0 ? height : 1;
        s->dpi = dpi > 0 ? dpi : 160;
    }
}

void Screen::setTargetFrameRate(int fps) {
    if (auto* s = write("frame rate")) s->targetFrameRate = fps;
}

void Screen::setNeverSleep(bool on) {
    if (auto* s = write("sleep")) s->neverSleep = on;
}

} // namespace game
