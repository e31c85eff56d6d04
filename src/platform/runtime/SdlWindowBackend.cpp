#include <SDL.h>

#include <cstdlib>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Backend.h"

namespace game {

namespace {

Key mapKey(SDL_Keycode k) {
    switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_SPACE: return Key::Space;
    case SDLK_RETURN: return Key::Enter;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_a: return Key::A;
    case SDLK_d: return Key::D;
    case SDLK_s: return Key::S;
    case SDLK_w: return Key::W;
    case SDLK_F1: return Key::F1;
    case SDLK_F2: return Key::F2;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
    }
}

class SdlWindowBackend final : public Backend {
public:
    SdlWindowBackend(int w, int h, std::string title) : w_(w), h_(h), title_(std::move(title)) {}
    ~SdlWindowBackend() override { close(); }

    bool open() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error("Cannot start video: {}", SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w_, h_,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::error("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 180);
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!renderer_) {
            Log::warning("No accelerated renderer ({}); drawing in software", SDL_GetError());
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (!renderer_) {
            Log::error("Cannot create a renderer: {}", SDL_GetError());
            return false;
        }
        device_ = RenderDevice::forRenderer(renderer_, window_);
        RenderDevice::setCurrent(device_.get());
        updateScreen();
        return true;
    }

    bool pumpEvents(Input& input) override {
        SDL_Event ev;
        bool keepGoing = true;
        while (SDL_PollEvent(&ev)) {
            switch (ev.type) {
            case SDL_QUIT: keepGoing = false; break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || ev.window.event == SDL_WINDOWEVENT_RESIZED ||
                    ev.window.event == SDL_WINDOWEVENT_DISPLAY_CHANGED)
                    updateScreen();
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) Application::postFocus(true);
                else if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) Application::postFocus(false);
                // A minimised window is the desktop's "app in the background".
                else if (ev.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::postPause(true);
                else if (ev.window.event == SDL_WINDOWEVENT_RESTORED) Application::postPause(false);
                break;
            case SDL_APP_WILLENTERBACKGROUND: Application::postPause(true); break;
            case SDL_APP_DIDENTERFOREGROUND: Application::postPause(false); break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                if (!ev.key.repeat) input.pushKey(mapKey(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEWHEEL: {
                float dir = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                input.pushMouseWheel({ev.wheel.preciseX * dir, ev.wheel.preciseY * dir});
                break;
            }
            case SDL_MOUSEMOTION:
                if (ev.motion.which != SDL_TOUCH_MOUSEID) input.pushMouseMove(toScreen(ev.motion.x, ev.motion.y));
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                if (ev.button.which != SDL_TOUCH_MOUSEID) {
                    int b = ev.button.button == SDL_BUTTON_LEFT ? 0 : ev.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
                    input.pushMouseButton(b, ev.type == SDL_MOUSEBUTTONDOWN, toScreen(ev.button.x, ev.button.y));
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                TouchPhase ph = ev.type == SDL_FINGERDOWN ? TouchPhase::Began
                              : ev.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
                Vec2 p{ev.tfinger.x * Screen::width(), (1.f - ev.tfinger.y) * Screen::height()};
                input.pushTouch(static_cast<int>(ev.tfinger.fingerId), ph, p);
                break;
            }
            default: break;
            }
        }
        return keepGoing;
    }

    void present() override {
        if (renderer_) SDL_RenderPresent(renderer_);
    }

    bool screenshot(const std::string& path) override {
        if (!device_) return false;
        // The back buffer is undefined after present, so draw the frame again first.
        if (Engine* e = Engine::currentOrNull())
            if (auto* rs = e->findSystem<RenderSystem>()) rs->render();
        return device_->savePng(path);
    }

    void close() override {
        if (RenderDevice::current() == device_.get()) RenderDevice::setCurrent(nullptr);
        device_.reset();
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        renderer_ = nullptr;
        window_ = nullptr;
    }

    bool headless() const override { return false; }

private:
    void updateScreen() {
        int pw = w_, ph = h_;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        float ddpi = 0;
        if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &ddpi, nullptr, nullptr) != 0 || ddpi <= 0) ddpi = 96;
        int ww = w_, wh = h_;
        SDL_GetWindowSize(window_, &ww, &wh);
        // High-DPI windows have more pixels than window points; input arrives in points.
        pixelScale_ = ww > 0 ? static_cast<float>(pw) / ww : 1.f;
        Screen::set(pw, ph, ddpi * pixelScale_);
        if (device_) device_->refreshSize();
    }
    // SDL's y runs down; the game's screen space has y up.
    Vec2 toScreen(int x, int y) const {
        return {x * pixelScale_, static_cast<float>(Screen::height()) - y * pixelScale_};
    }

    int w_, h_;
    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> device_;
    float pixelScale_ = 1;
};

} // namespace

std::unique_ptr<Backend> makeSdlWindowBackend(int w, int h, const std::string& title) {
    return std::make_unique<SdlWindowBackend>(w, h, title);
}

bool displayAvailable() {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && std::string(drv) == "dummy") return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // With no display server answering, SDL settles on a driver that draws unseen.
    bool shows = videoDriverShowsWindows(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
    if (!shows) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

} // namespace game
