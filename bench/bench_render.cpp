// RenderFrame: one whole engine frame of a busy battle screen drawn offscreen at 1280x720
// (300 images, 40 outlined labels, 20 trails, 5 particle systems), median of the runs.
// WindowFrame: the same scene drawn and presented through a window on the display there is
// (bench/run starts a virtual one); SDL's offscreen video driver only where there is none,
// which skips the window system's part of the path.
// DrawCalls: the batches one frame of the scene needs.
// RenderFrameCpu, WindowFrameCpu: processor time (all threads) one frame of each path costs.
// Extra flags for looking at the art: --shot FILE writes that frame, --sheet FILE every sprite.
#include <SDL.h>

#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

#include "FigureReporter.h"
#include "platform/core/Engine.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "content/GameArt.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/runtime/Backend.h"

using namespace game;

namespace {

// Moves its object round an ellipse whose height is 60% of its width, so the trail on the same
// object has a path to draw. The position comes straight from engine time, not from the last step,
// so no error builds up: radius 60 swings 60 units sideways and 36 up and down.
class Orbit : public Component {
    GAME_COMPONENT(Orbit)
public:
    Vec2 centre;
    float radius = 100, speed = 2, phase = 0;
    void update() override {
        float t = static_cast<float>(Engine::current().time().time) * speed + phase;
        transform()->setPosition({centre + Vec2{std::cos(t), std::sin(t) * 0.6f} * radius, 0});
    }
};

// The sprite name doubles as the object's name. The returned Image lets callers go on to change
// its pivot, rotation or fill.
Image* image(GameObject* parent, const char* sprite, Vec2 pos, Vec2 size) {
    GameObject* go = GameObject::createRect(sprite, parent);
    go->rectTransform()->setAnchoredPosition(pos);
    go->rectTransform()->setSizeDelta(size);
    auto* img = go->addComponent<Image>();
    img->sprite = sprite;
    return img;
}

// A battlefield with a busy HUD over it.
void buildBusyScene() {
    auto* cam = GameObject::create("Main Camera")->addComponent<Camera>();
    cam->gameObject()->setTag("MainCamera");
    GameObject* bg = GameObject::createRect("Backdrop");
    auto* bgc = bg->addComponent<Canvas>();
    bgc->renderMode = CanvasRenderMode::World; // behind the world objects
    bgc->sortOrder = -10;
    image(bg, "Bg_Sky", {0, 0}, {1280, 720})->rectTransform()->stretchToParent();
    image(bg, "Bg_Sun", {420, 200}, {200, 200});
    // The index sets place and size together: clouds at x -450, -50 and 350, the middle one 60
    // lower, sized 256x128, 226x113 and 196x98.
    for (int i = 0; i < 3; ++i) image(bg, "Bg_Cloud", {-450.f + i * 400, 220.f - (i % 2) * 60}, {256 - i * 30.f, 128 - i * 15.f});
    image(bg, "Bg_Mountains", {-320, -110}, {640, 250});
    image(bg, "Bg_Mountains", {320, -110}, {640, 250});
    image(bg, "Bg_Hills_Far", {-320, -170}, {640, 200});
    image(bg, "Bg_Hills_Far", {320, -170}, {640, 200});
    image(bg, "Bg_Hills_Near", {-320, -210}, {640, 200});
    image(bg, "Bg_Hills_Near", {320, -210}, {640, 200});
    for (float x : {-560.f, -250.f, 380.f}) image(bg, "Bg_Tree", {x, -190}, {128, 192})->rectTransform()->setPivot({0.5f, 0});
    for (float x : {-420.f, 120.f, 560.f}) image(bg, "Bg_Bush", {x, -280}, {128, 72})->rectTransform()->setPivot({0.5f, 0});
    // The step equals the tile width, so five tiles sit edge to edge and span 5 * 256 = 1280, the
    // full screen width.
    for (int i = 0; i < 5; ++i) image(bg, "Bg_Ground", {-512.f + i * 256, -296}, {256, 128});

    // Props scattered over the HUD canvas, turned every which way.
    const char* props[] = {"Coin", "Ruby", "Heart", "Star", "Arrow", "Shield", "Ice", "Chest", "Gift", "Bomb", "Crate", "Target"};
    GameObject* hud = GameObject::createRect("HUD");
    hud->addComponent<Canvas>();
    int made = 0;
    for (int i = 0; made < 300 - 30; ++i, ++made) {
        const char* s = props[i % 12];
        // Wrapped multiples scatter the props without a random source, so each run draws the same
        // picture. Prop 13 gets x = -600 + (1264.9 mod 1200) = -535.1 and y = -200 + (690.3 mod
        // 420) = 70.3.
        float x = -600.f + std::fmod(i * 97.3f, 1200.f), y = -200.f + std::fmod(i * 53.1f, 420.f);
        Image* img = image(hud, s, {x, y}, SpriteHandle(s).size() * 0.6f);
        // 37 shares no factor with 360, so the angle repeats only after 360 props and these 270
        // all differ.
        img->transform()->setLocalEulerZ(static_cast<float>((i * 37) % 360));
    }
    // HUD: bars, buttons and icons.
    const char* buttons[] = {"ButtonRound_Blue", "ButtonRound_Green", "ButtonRound_Orange", "ButtonRound_Red", "ButtonRound_Purple"};
    const char* icons[] = {"Icon_Settings", "Icon_Sound", "Icon_Shop", "Icon_Gift", "Icon_Trophy"};
    // Each icon is added after its button at nearly the same spot, so the pairs overlap.
    for (int i = 0; i < 5; ++i) {
        image(hud, buttons[i], {-580.f + i * 84, 300}, {76, 76});
        image(hud, icons[i], {-580.f + i * 84, 302}, {48, 48});
        made += 2;
    }
    image(hud, "ProgressBar_Back", {200, 310}, {360, 32});
    Image* fill = image(hud, "ProgressBar_Fill", {200, 310}, {352, 26});
    fill->type = ImageType::Filled;
    fill->fillAmount = 0.65f;
    image(hud, "Panel", {480, 220}, {240, 120});
    image(hud, "Button_Green", {480, 200}, {180, 64});
    image(hud, "Icon_Play", {420, 202}, {40, 40});
    made += 6;
    while (made < 300) image(hud, "Star", {-600.f + made % 20 * 60, -330}, {28, 28}), ++made;

    // Eight columns by five rows: label 0 is at (-560, 250), label 39 at (560, -190).
    for (int i = 0; i < 40; ++i) {
        GameObject* go = GameObject::createRect("Label", hud);
        go->rectTransform()->setAnchoredPosition({-560.f + (i % 8) * 160, 250.f - (i / 8) * 110});
        go->rectTransform()->setSizeDelta({150, 40});
        auto* t = go->addComponent<Text>();
        // Three kinds of text take turns, one with a colour tag inside: 3 gives a coloured "+75"
        // and plain "coins", 4 gives "HEADSHOT x5", 5 gives "Level 6".
        t->text = i % 3 == 0 ? "<color=#FFD84A>+" + std::to_string(i * 25) + "</color> coins"
                             : (i % 3 == 1 ? "HEADSHOT x" + std::to_string(i % 5 + 1) : "Level " + std::to_string(i + 1));
        t->fontSize = 24;
        t->bold = i % 2 == 0;
    }
    GameObject* world = GameObject::create("World");
    for (int i = 0; i < 20; ++i) {
        GameObject* go = GameObject::create("Arrow", world);
        auto* o = go->addComponent<Orbit>();
        o->centre = {-500.f + (i % 5) * 250, -150.f + (i / 5) * 100};
        o->radius = 60 + i * 3.f;
        // Staggered phases and growing radii keep the twenty trails from tracing the same shape in
        // step.
        o->phase = i * 0.7f;
        auto* tr = go->addComponent<TrailRenderer>();
        tr->width = 12;
        tr->colorGradient = Gradient(Color::hex(0xfff6c8), Color::hex(0xff8a3a, 0));
    }
    for (int i = 0; i < 5; ++i) {
        GameObject* go = GameObject::create("Sparks", world);
        go->transform()->setPosition({-480.f + i * 240, -60, 0});
        auto* ps = go->addComponent<ParticleSystem>();
        ps->emissionRate = 60;
        ps->startColor = Color::hex(0xffe27a);
        ps->startColor2 = Color::hex(0xff7a4a);
        ps->gravity = 300;
        ps->coneAngle = 70;
        ps->sprite = i % 2 ? "Spark" : "Particle";
        ps->colorOverLifetime = Gradient(Color::white(), Color::white().withAlpha(0));
        // Each system gets its own fixed seed, 7 to 11, instead of one that changes between runs.
        ps->seed = 7 + i;
    }
}

// Shared by the offscreen, window and sheet paths. The recipes go in before a scene is built,
// because the scene code names sprites and asks for their sizes. The builders take no engine
// argument, so call them while the engine made here is alive.
std::unique_ptr<Engine> makeEngine() {
    EngineConfig cfg;
    cfg.clock = std::make_shared<ManualClock>();
    auto e = std::make_unique<Engine>(cfg);
    e->system<RenderServer>().sprites().addRecipes(content::gameSpriteRecipes());
    return e;
}

struct Fixture {
    std::unique_ptr<Engine> engine;
    std::unique_ptr<RenderDevice> device;
    Fixture() {
        Log::setConsoleEnabled(false);
        // Keep this size equal to the device's below; the scene's positions are laid out for
        // 1280x720.
        Screen::set(1280, 720, 160);
        engine = makeEngine();
        device = RenderDevice::createOffscreen(1280, 720);
        // The render server gets a bare pointer; the fixture keeps ownership of the device.
        engine->system<RenderServer>().setTarget(device.get());
        buildBusyScene();
        engine->runFrames(30); // warm caches, let trails and particles fill up
    }
    // Members are destroyed in reverse order, which would free the device while the engine still
    // had it as its target. Resetting the engine first avoids that.
    ~Fixture() { engine.reset(); }
};

// The fixture is built outside the timed loop, so setup and the 30 warm-up frames don't count. The
// library calls this function afresh for each repetition, and each call gets a new scene.
void RenderFrame(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.engine->runFrames(1);
    // Read after the loop, so it is the count of the last frame, not a sum.
    state.counters["primitives"] = f.engine->system<RenderSystem>().lastDrawCount();
}
// Seven repetitions of at least half a second each; only their aggregates, the median among them,
// are reported.
BENCHMARK(RenderFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.5);

// Opens the window path (SDL's offscreen video driver unless one is set), builds the busy scene
// and hands `measure` a function that runs one presented frame. False if no window opens.
template <typename F> bool withWindowFrames(F&& measure) {
    // The hint has to be set before the backend opens, as SDL picks its video driver when video
    // starts. Any one of the three variables leaves the choice to SDL.
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    auto backend = makeSdlWindowBackend(1280, 720, "bench");
    // On this path `measure` is never called, so callers must check the result if they need a
    // figure.
    if (!backend->open()) return false;
    {
        // The inner block destroys the engine before the backend closes its window.
        auto engine = makeEngine();
        backend->engineStarted();
        buildBusyScene();
        // One frame in the order a running game needs: input first, then update and draw, then
        // present what was drawn.
        auto frame = [&] {
            backend->pumpEvents(engine->input());
            engine->runFrames(1);
            backend->present();
        };
        // The same 30 unmeasured frames as the offscreen fixture, so both paths start from an
        // equally filled scene.
        for (int i = 0; i < 30; ++i) frame();
        measure(frame);
    }
    backend->close();
    return true;
}

void WindowFrame(benchmark::State& state) {
    Log::setConsoleEnabled(false);
    // The timed loop runs inside the callback, after the warm-up. If no window opens the loop
    // never starts, and the benchmark reports an error instead of a time.
    if (!withWindowFrames([&](auto& frame) {
            for (auto _ : state) frame();
        }))
        state.SkipWithError("no window could open");
}
// Processor time of this process so far, in ms.
double cpuMs() {
    // User and system time are added: 3 s and 750000 us in total give 3000 + 750 = 3750 ms.
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return (u.ru_utime.tv_sec + u.ru_stime.tv_sec) * 1e3 + (u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e3;
}

// Averages 300 frames to even out single ones: 900 ms in all gives 3 ms. The callable is copied,
// but the lambdas passed in capture by reference, so the copy drives the same engine.
template <typename F> double cpuPerFrame(F frame) {
    constexpr int kFrames = 300;
    double t0 = cpuMs();
    for (int i = 0; i < kFrames; ++i) frame();
    return (cpuMs() - t0) / kFrames;
}

// Draw calls and processor time of the busy scene, from one fixture.
void printFixtureFigures() {
    {
        // The block ends this fixture before the window path makes its own engine. Draw calls are
        // read first, from the last warm-up frame.
        Fixture f;
        std::printf("DrawCalls: %d calls\n", f.engine->system<RenderSystem>().lastDrawCalls());
        std::printf("RenderFrameCpu: %.3f ms\n", cpuPerFrame([&] { f.engine->runFrames(1); }));
    }
    // The result is ignored: with no window, this figure is simply not printed.
    withWindowFrames([](auto& frame) { std::printf("WindowFrameCpu: %.3f ms\n", cpuPerFrame(frame)); });
}

BENCHMARK(WindowFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true)->MinTime(0.5);

// Every sprite on a grid, names underneath, to look the art over.
void writeSheet(const std::string& path) {
    Screen::set(1600, 1200, 160);
    // Declared outside the block so that it outlives the engine that draws into it.
    auto dev = RenderDevice::createOffscreen(1600, 1200);
    {
        auto engine = makeEngine();
        Engine& e = *engine;
        e.system<RenderServer>().setTarget(dev.get());
        auto* cam = GameObject::create("cam")->addComponent<Camera>();
        cam->backgroundColor = Color::hex(0x6a8fb0);
        cam->referenceResolution = {1600, 1200};
        cam->orthographicSize = 600;
        GameObject* root = GameObject::createRect("Sheet");
        auto* c = root->addComponent<Canvas>();
        c->referenceResolution = {1600, 1200};
        const auto& names = Sprites::names();
        int cols = 12;
        float cell = 1600.f / cols;
        for (size_t i = 0; i < names.size(); ++i) {
            // Cells are about 133 units square and fill from the top left. Sprite 13 is in column
            // 1, row 1, so its centre is (-600, 400). Integer division gives the row; nine rows
            // fit the page, 108 sprites.
            Vec2 centre{-800 + cell * (i % cols + 0.5f), 600 - cell * (i / cols + 0.5f)};
            SpriteHandle h(names[i]);
            Vec2 s = h.size();
            // Shrinks to fit the cell less a margin of 30 and never enlarges: a 256x128 sprite is
            // scaled by 103.3 / 256, to about 103x52.
            float k = std::min(1.f, (cell - 30) / std::max(s.x, s.y));
            if (names[i] == "Bg_Sky" || names[i] == "LineSoft" || names[i] == "White") s = {cell - 40, cell - 40}, k = 1;
            // Raised by 10 to leave room for the name, which is centred 12 above the cell's bottom
            // edge.
            image(root, names[i].c_str(), centre + Vec2{0, 10}, s * k);
            GameObject* lg = GameObject::createRect("name", root);
            lg->rectTransform()->setAnchoredPosition(centre + Vec2{0, -cell * 0.5f + 12});
            lg->rectTransform()->setSizeDelta({cell, 20});
            auto* t = lg->addComponent<Text>();
            t->text = names[i];
            t->fontSize = 12;
        }
        // The picture exists only once a frame has run, so this must come before the save.
        e.runFrames(1);
        dev->savePng(path);
    }
}

} // namespace

int main(int argc, char** argv) {
    // Stops one short of the end because each flag needs a file name after it; a flag given last
    // is passed over and the benchmarks run. The first match wins.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--sheet") == 0) {
            writeSheet(argv[i + 1]);
            return 0;
        }
        if (std::strcmp(argv[i], "--shot") == 0) {
            // Its constructor has already run 30 frames, so the saved picture shows filled trails
            // and particles.
            Fixture f;
            f.device->savePng(argv[i + 1]);
            return 0;
        }
    }
    // The extra figures are printed after the benchmarks whatever `rc` is, and `rc` still becomes
    // the exit code.
    int rc = game::bench::runAll(argc, argv);
    printFixtureFigures();
    return rc;
}
