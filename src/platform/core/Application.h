#pragma once
#include <string>
#include <vector>

namespace game {

// App-level notices from the platform (focus, background, quit). Backends post them at any
// time; the engine hands them to components at the start of the next frame.
class Application {
public:
    static void postPause(bool paused);
    static void postFocus(bool focused);
    static void requestQuit();
    static bool quitRequested();
    // Runs the queued notices through the current engine's components.
    static void dispatch();
    // Opens an http(s) link in the system browser; anything else is refused with a log line.
    static bool openUrl(const std::string& url);
    static std::string platformName() { return "Desktop"; }
};

struct AppNotice {
    enum Kind { Pause, Focus } kind;
    bool value;
};

// What the platform posted for the next frame, kept by the engine.
struct AppState {
    std::vector<AppNotice> notices;
};

} // namespace game
