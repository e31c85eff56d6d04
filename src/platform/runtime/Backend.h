#pragma once
#include <memory>
#include <string>

namespace game {

class Input;

// What drives a frame from outside: events in, pixels out.
class Backend {
public:
    virtual ~Backend() = default;
    virtual bool open() = 0;
    // Moves the platform's events into the input state; false once the user closed the window.
    virtual bool pumpEvents(Input& input) = 0;
    virtual void present() = 0;
    virtual void close() {}
    virtual bool headless() const = 0;
    // Writes the last presented frame as PNG; false if nothing can be captured.
    virtual bool screenshot(const std::string& path) { return false; }
};

// Plain window: opens, clears, presents, turns window events into input.
std::unique_ptr<Backend> makeSdlWindowBackend(int width, int height, const std::string& title);
// No window at all; frames are driven by a manual clock.
std::unique_ptr<Backend> makeHeadlessBackend();
// True when a display can be opened (tries SDL video).
bool displayAvailable();

} // namespace game
