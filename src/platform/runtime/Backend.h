#pragma once
#include <memory>
#include <string>

namespace game {

class Input;

// What drives a frame from outside: events in, pixels out. Drawing backends hand their
// RenderDevice to the running engine's render server, which draws each frame onto it.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool open() = 0;
    // Moves the platform's events into the input state; false once the user closed the window.
    virtual bool pumpEvents(Input& input) = 0;
    // The engine is made after the backend opens: here it learns the screen and the drawing target.
    virtual void engineStarted() {}
    virtual void present() = 0;
    virtual void close() {}
    virtual bool headless() const = 0;
    // True while present() waits for the display (vsync): then nobody else paces frames.
    virtual bool pacesFrames() const { return false; }
    // Writes the last presented frame as PNG; false if nothing can be captured.
    virtual bool screenshot(const std::string& path) { return false; }
};

// A resizable, high-DPI aware window drawn on the GPU, or by our rasteriser where there is none.
std::unique_ptr<Backend> makeSdlWindowBackend(int width, int height, const std::string& title);
// No window: draws every frame on an offscreen software surface (screenshots work).
std::unique_ptr<Backend> makeHeadlessBackend(int width = 1280, int height = 720);
// No window and no drawing at all (fast test runs); screenshots fail.
std::unique_ptr<Backend> makeNullBackend(int width = 1280, int height = 720);
// True when a display can be opened and shows what is drawn (tries SDL video).
bool displayAvailable();
// False for SDL's video drivers that run without showing anything ("offscreen", "dummy"):
// SDL falls back to them when no display server answers.
bool videoDriverShowsWindows(const char* driver);

} // namespace game
