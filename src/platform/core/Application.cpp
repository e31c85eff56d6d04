#include "platform/core/Application.h"

#include <sys/wait.h>
#include <unistd.h>

#include <vector>

#include "platform/core/Engine.h"
#include "platform/log/Log.h"

namespace game {

namespace {
struct Notice {
    enum Kind { Pause, Focus } kind;
    bool value;
};
std::vector<Notice> queue;
bool quitFlag = false;
} // namespace

void Application::postPause(bool paused) { queue.push_back({Notice::Pause, paused}); }
void Application::postFocus(bool focused) { queue.push_back({Notice::Focus, focused}); }
void Application::requestQuit() { quitFlag = true; }
bool Application::quitRequested() { return quitFlag; }

void Application::dispatch() {
    if (queue.empty()) return;
    auto* e = Engine::currentOrNull();
    auto pending = std::move(queue);
    queue.clear();
    if (!e) return;
    for (auto& n : pending) {
        if (n.kind == Notice::Pause) e->sendApplicationPause(n.value);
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
