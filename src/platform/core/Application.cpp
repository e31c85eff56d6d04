#include "platform/core/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

// Notices belong to the running engine; with none they go nowhere. The quit request is the
// engine's input flag, the one the back key and the window's close button set too.
void Application::postPause(bool paused) {
    if (auto* e = Engine::currentOrNull()) e->appState().notices.push_back({AppNotice::Pause, paused});
}
void Application::postFocus(bool focused) {
    if (auto* e = Engine::currentOrNull()) e->appState().notices.push_back({AppNotice::Focus, focused});
}
void Application::requestQuit() {
    if (auto* e = Engine::currentOrNull()) e->input().requestQuit();
}
bool Application::quitRequested() {
    auto* e = Engine::currentOrNull();
    return e && e->input().quitRequested();
}

void Application::dispatch() {
    auto* e = Engine::currentOrNull();
    if (!e || e->appState().notices.empty()) return;
    auto pending = std::move(e->appState().notices);
    e->appState().notices.clear();
    for (auto& n : pending) {
        if (n.kind == AppNotice::Pause) e->sendApplicationPause(n.value);
        else e->sendApplicationFocus(n.value);
    }
}

bool Application::openUrl(const std::string& url) {
    bool http = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
    if (!http || url.find_first_of(" \t\r\n\"'`") != std::string::npos) {
        Log::error("Refused to open link '{}'", url);
        return false;
    }
    // xdg-open gets the link as one argument; no shell is involved.
    // Double fork so the browser launcher is never left as our zombie.
    pid_t pid = fork();
    if (pid == 0) {
        if (fork() == 0) {
            execlp("xdg-open", "xdg-open", url.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        _exit(0);
    }
    if (pid > 0) waitpid(pid, nullptr, 0);
    if (pid < 0) {
        Log::error("Cannot open link '{}'", url);
        return false;
    }
    Log::info("Opening link {}", url);
    return true;
}

} // namespace game
