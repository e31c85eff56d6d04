/*
 * Opens a window through SDL, feeds its events to the game's input and shows finished frames.
 * open() settles on one of two drawing paths: a GPU device on an accelerated SDL renderer, or a
 * software rasteriser whose pixels reach the window through a streaming texture. engineStarted()
 * then measures the window and attaches the chosen device, after which pumpEvents() and present()
 * carry the running work. Size changes pass through updateScreen(), which keeps the screen size,
 * the mouse scale and the software frame in step.
 */
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Screen.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"
#include "platform/render/SoftwareDevice.h"
#include "platform/render/RenderSystem.h"
#include "platform/runtime/Backend.h"

namespace game {

namespace {

// The system back key shares Escape. A key with no entry becomes Unknown, which pumpEvents() still
// passes on rather than dropping.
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
    case SDLK_F3: return Key::F3;
    case SDLK_F12: return Key::F12;
    default: return Key::Unknown;
    }
}

// Count doubles as "no such button" and pumpEvents() drops it, so another button needs a case here
// before the game can see it.
PadButton mapPadButton(Uint8 b) {
    switch (b) {
    case SDL_CONTROLLER_BUTTON_A: return PadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return PadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return PadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return PadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return PadButton::Back;
    case SDL_CONTROLLER_BUTTON_START: return PadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return PadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return PadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return PadButton::DpadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return PadButton::DpadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return PadButton::DpadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return PadButton::DpadRight;
    default: return PadButton::Count;
    }
}

// Software OpenGL (what virtual displays and driverless machines offer) is slower than our own
// rasteriser and burns several cores doing it.
bool softwareGl() {
    using GetString = const unsigned char* (*)(unsigned);
    // Looked up at run time through SDL. The query needs a current GL context, which is why open()
    // asks only after an OpenGL renderer has been created.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(0x1F01 /* GL_RENDERER */) : nullptr;
    if (!name) return false;
    std::string n(reinterpret_cast<const char*>(name));
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR", "swrast"})
        if (n.find(soft) != std::string::npos) return true;
    return false;
}

// Without a graphics device node OpenGL can only be software, and finding that out through
// the renderer costs a GL context: tens of ms, tens of MB and a pool of threads for nothing.
bool noGpuDevice() {
#if defined(__linux__)
    // This switch counts when set to anything but an empty string or "0"; with "0" the device
    // checks below decide.
    if (const char* soft = std::getenv("LIBGL_ALWAYS_SOFTWARE"); soft && *soft && std::string(soft) != "0") return true;
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidia0", ec)) return false;
    // A single entry of any name counts as a device, so the loop returns on its first pass. If the
    // folder is missing, the error code is set and the iterator starts at its end, which leads to
    // the return below.
    for (const auto& node : std::filesystem::directory_iterator("/dev/dri", ec)) {
        (void)node;
        return false;
    }
    return true;
#else
    return false;
#endif
}

// A window drawn on the GPU through SDL's renderer, or, where there is no real GPU, by our
// rasteriser whose frame is shown through one streaming texture.
class SdlWindowBackend final : public Backend {
public:
    SdlWindowBackend(int w, int h, std::string title) : w_(w), h_(h), title_(std::move(title)) {}
    ~SdlWindowBackend() override { close(); }

    // A false return can leave the window or the renderer behind; close(), which the destructor
    // also calls, releases whatever exists.
    bool open() override {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::error("Cannot start video: {}", SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow(title_.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w_, h_,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!window_) {
            Log::error("Cannot open a window: {}", SDL_GetError());
            return false;
        }
        SDL_SetWindowMinimumSize(window_, 320, 180);
        // Controllers are a bonus: without them the keyboard, mouse and touch still play.
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::info("No game controllers: {}", SDL_GetError());
        else padsStarted_ = true;
        // A driver chosen through SDL's hint outranks the device check: "software" goes straight
        // to the rasteriser, and any other name skips noGpuDevice() and tries an accelerated
        // renderer.
        const char* forced = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
        bool wantSoftware = forced ? std::string(forced) == "software" : noGpuDevice();
        if (wantSoftware && !forced) Log::info("No graphics device: our own rasteriser draws");
        if (!wantSoftware) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (renderer_) {
            SDL_RendererInfo info{};
            SDL_GetRendererInfo(renderer_, &info);
            // A prefix test, so "opengl" and "opengles2" both match. Only these have a GL context
            // for softwareGl() to ask; other renderers are judged by their flags alone.
            bool gl = info.name && std::string(info.name).rfind("opengl", 0) == 0;
            if ((info.flags & SDL_RENDERER_SOFTWARE) || (gl && softwareGl())) {
                Log::info("The renderer '{}' draws in software; our own rasteriser draws instead", info.name ? info.name : "?");
                // SDL allows one renderer per window, so this one has to go before openSoftware()
                // creates its own.
                SDL_DestroyRenderer(renderer_);
                renderer_ = nullptr;
            } else {
                gpu_ = RenderDevice::forRenderer(renderer_);
                // Vsync was only requested above; the flag tells whether the renderer took it on.
                // checkVsync() may still withdraw it later, so pacesFrames() can change its answer
                // while running.
                vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
                if (!gpu_) {
                    SDL_DestroyRenderer(renderer_);
                    renderer_ = nullptr;
                }
            }
        }
        if (!renderer_ && !openSoftware()) return false;
        return true;
    }
    void engineStarted() override {
        updateScreen();
        RenderServer::attach(device());
    }

    bool pacesFrames() const override { return vsync_; }

    // Drains SDL's whole queue, so a quit event does not hold back the events behind it; only the
    // return value turns false.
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
                else if (ev.window.event == SDL_WINDOWEVENT_EXPOSED || ev.window.event == SDL_WINDOWEVENT_SHOWN) exposed_ = true;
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
                // A held key makes SDL send repeated key-down events. Dropping them leaves one
                // press and one release.
                if (!ev.key.repeat) input.pushKey(mapKey(ev.key.keysym.sym), ev.type == SDL_KEYDOWN);
                break;
            // Already plugged-in controllers arrive as "added" too, at start.
            case SDL_CONTROLLERDEVICEADDED:
                // "which" is a device index in this event but an instance id in the removed,
                // button and axis events. The controller is therefore stored under its instance
                // id, the number those later events carry.
                if (SDL_GameController* gc = SDL_GameControllerOpen(ev.cdevice.which)) {
                    SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(gc));
                    if (pads_.emplace(id, gc).second) {
                        input.pushPadConnected(id, true);
                        Log::info("Game controller connected: {}", SDL_GameControllerName(gc) ? SDL_GameControllerName(gc) : "?");
                    } else {
                        // Opening a controller that is already open only raises SDL's count for
                        // it, so this close undoes the extra open and the handle in pads_ stays
                        // valid.
                        SDL_GameControllerClose(gc); // the same one reported twice
                    }
                }
                break;
            case SDL_CONTROLLERDEVICEREMOVED:
                if (auto it = pads_.find(ev.cdevice.which); it != pads_.end()) {
                    SDL_GameControllerClose(it->second);
                    pads_.erase(it);
                    input.pushPadConnected(ev.cdevice.which, false);
                    Log::info("Game controller disconnected");
                }
                break;
            case SDL_CONTROLLERBUTTONDOWN:
            case SDL_CONTROLLERBUTTONUP:
                if (PadButton b = mapPadButton(ev.cbutton.button); b != PadButton::Count)
                    input.pushPadButton(ev.cbutton.which, b, ev.type == SDL_CONTROLLERBUTTONDOWN);
                break;
            case SDL_CONTROLLERAXISMOTION: {
                // Raw values run from -32768 to 32767, so the division gives 1 at one end and
                // about -1.00003 at the other, which the clamp turns into -1. Clamping before the
                // sign flips below keeps y within -1 to 1 as well.
                float v = std::max(-1.f, ev.caxis.value / 32767.f);
                PadAxis a = PadAxis::Count;
                switch (ev.caxis.axis) {
                case SDL_CONTROLLER_AXIS_LEFTX: a = PadAxis::LeftX; break;
                case SDL_CONTROLLER_AXIS_LEFTY: a = PadAxis::LeftY, v = -v; break; // SDL's y runs down
                case SDL_CONTROLLER_AXIS_RIGHTX: a = PadAxis::RightX; break;
                case SDL_CONTROLLER_AXIS_RIGHTY: a = PadAxis::RightY, v = -v; break;
                case SDL_CONTROLLER_AXIS_TRIGGERLEFT: a = PadAxis::TriggerLeft; break;
                case SDL_CONTROLLER_AXIS_TRIGGERRIGHT: a = PadAxis::TriggerRight; break;
                default: break;
                }
                if (a != PadAxis::Count) input.pushPadAxis(ev.caxis.which, a, v);
                break;
            }
            case SDL_MOUSEWHEEL: {
                // Under "natural" scrolling SDL reports the amounts reversed; the factor of -1
                // turns them back.
                float dir = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
                input.pushMouseWheel({ev.wheel.preciseX * dir, ev.wheel.preciseY * dir});
                break;
            }
            case SDL_MOUSEMOTION:
                // SDL also makes up mouse events from touches. They are skipped here and for
                // buttons, because the same finger already arrives through pushTouch.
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
                // Finger positions are fractions of the window, so they scale by the screen size
                // and need no pixelScale_. On a 1280 by 720 screen, a touch at (0.25, 0.25)
                // becomes (320, 540).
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
        if (!renderer_) return;
        if (soft_ && stream_) {
            // A still frame the window already shows is not sent again.
            if (soft_->frameSerial() == shownSerial_ && !exposed_) return;
            // When the window was exposed but the frame is unchanged, the upload is skipped: the
            // texture still holds that frame and only needs copying again.
            if (soft_->frameSerial() != shownSerial_) {
                SDL_UpdateTexture(stream_, nullptr, soft_->pixels(), soft_->width() * 4);
                shownSerial_ = soft_->frameSerial();
            }
            exposed_ = false;
            SDL_RenderCopy(renderer_, stream_, nullptr, nullptr);
        }
        SDL_RenderPresent(renderer_);
        if (vsync_) checkVsync();
    }

    bool screenshot(const std::string& path) override {
        RenderDevice* d = device();
        if (!d) return false;
        // Our rasteriser keeps the frame it showed; a GPU back buffer is undefined after
        // present, so the frame is drawn again first.
        if (gpu_)
            if (Engine* e = Engine::currentOrNull())
                if (auto* rs = e->findSystem<RenderSystem>()) rs->render();
        return d->savePng(path);
    }

    // The order matters. The device is detached while device() can still return it, the devices go
    // before the renderer they work with, and the texture goes before the renderer because
    // destroying a renderer frees its textures. Clearing the pointers lets the destructor repeat
    // this after an explicit close().
    void close() override {
        for (auto& [id, gc] : pads_) SDL_GameControllerClose(gc);
        pads_.clear();
        if (padsStarted_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        padsStarted_ = false;
        RenderServer::detach(device());
        gpu_.reset();
        soft_.reset();
        if (stream_) SDL_DestroyTexture(stream_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        stream_ = nullptr;
        renderer_ = nullptr;
        window_ = nullptr;
    }

    bool headless() const override { return false; }

private:
    RenderDevice* device() const { return gpu_ ? gpu_.get() : static_cast<RenderDevice*>(soft_.get()); }

    bool openSoftware() {
        // Without this SDL shows the software renderer's frame through OpenGL again, which is
        // the software GL we are avoiding; the window system's own framebuffer is faster.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            Log::error("Cannot create a renderer: {}", SDL_GetError());
            return false;
        }
        // The rasteriser takes the output size in pixels, which on a high-DPI window is larger
        // than the requested size. The requested size stands in if the query fails.
        int pw = w_, ph = h_;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        soft_ = std::make_unique<SoftwareDevice>(pw, ph);
        return makeStream();
    }

    bool makeStream() {
        if (stream_) SDL_DestroyTexture(stream_);
        // Our opaque ARGB frame is also a valid XRGB frame: in the window's own format the copy
        // to the screen needs no conversion.
        Uint32 format = SDL_GetWindowPixelFormat(window_) == SDL_PIXELFORMAT_RGB888 ? SDL_PIXELFORMAT_RGB888 : SDL_PIXELFORMAT_ARGB8888;
        stream_ = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_STREAMING, soft_->width(), soft_->height());
        if (!stream_) {
            Log::error("Cannot make the window's frame texture: {}", SDL_GetError());
            return false;
        }
        SDL_SetTextureBlendMode(stream_, SDL_BLENDMODE_NONE);
        // The new texture does not hold the last frame, so the remembered serial is reset to make
        // present() upload again.
        shownSerial_ = 0;
        return true;
    }

    // A driver may promise vsync and not wait: then frames would run unpaced, so the runner
    // sleeps instead.
    void checkVsync() {
        auto now = std::chrono::steady_clock::now();
        if (presents_++ == 0) firstPresent_ = now;
        if (presents_ < 31) return;
        // The 1st present starts the clock and the 31st ends it, giving 30 intervals. If they took
        // 60 ms, the mean is 2 ms and vsync_ goes off; at 60 Hz they take about 500 ms, or 16.7 ms
        // each, and it stays on. The count then restarts, so a display that stops waiting later is
        // noticed too.
        double ms = std::chrono::duration<double, std::milli>(now - firstPresent_).count() / (presents_ - 1);
        if (ms < 8) {
            Log::info("The display does not wait for vsync ({:.1f} ms a frame); pacing by sleeping", ms);
            vsync_ = false;
        }
        presents_ = 0;
    }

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
        if (gpu_) gpu_->refreshSize();
        // A display change may leave the size alone, so this runs only on a real difference. Frame
        // and texture change together because present() copies one into the other whole.
        if (soft_ && (soft_->width() != pw || soft_->height() != ph)) {
            soft_->resize(pw, ph);
            makeStream();
        }
        exposed_ = true;
    }
    // SDL's y runs down; the game's screen space has y up.
    Vec2 toScreen(int x, int y) const {
        // With pixelScale_ at 2 and a screen 1440 pixels high, the window point (50, 100) becomes
        // (100, 1240).
        return {x * pixelScale_, static_cast<float>(Screen::height()) - y * pixelScale_};
    }

    int w_, h_;
    std::string title_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<RenderDevice> gpu_;
    std::unique_ptr<SoftwareDevice> soft_;
    SDL_Texture* stream_ = nullptr;
    uint64_t shownSerial_ = 0;
    bool exposed_ = true; // the window system lost what we showed
    bool vsync_ = false;
    int presents_ = 0;
    std::chrono::steady_clock::time_point firstPresent_;
    float pixelScale_ = 1;
    // Controllers opened by pumpEvents(), keyed by instance id; each is closed on removal or in
    // close().
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    bool padsStarted_ = false;
};

} // namespace

std::unique_ptr<Backend> makeSdlWindowBackend(int w, int h, const std::string& title) {
    return std::make_unique<SdlWindowBackend>(w, h, title);
}

bool displayAvailable() {
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if (drv && std::string(drv) == "dummy") return false;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) return false;
    // When a display is found, the video subsystem is left running. Only a failed answer undoes
    // this start.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
    // With no display server answering, SDL settles on a driver that draws unseen.
    bool shows = videoDriverShowsWindows(SDL_GetCurrentVideoDriver()) && SDL_GetNumVideoDisplays() > 0;
    if (!shows) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return shows;
}

} // namespace game
