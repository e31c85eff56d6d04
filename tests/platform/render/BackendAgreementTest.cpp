// The same command list drawn by our rasteriser and by SDL's GPU renderer (OpenGL under the
// offscreen video driver, which needs no display) must give the same picture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cmath>
#include <functional>
#include <string>

#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Text.h"
#include "RenderTestSupport.h"

using namespace game;

namespace {

// Holds two render targets for one scene: the software device that comes with the base fixture and
// a GPU device opened on demand. The camera's background colour doubles as the marker for pixels
// that nothing was drawn on.
class BackendAgreementTest : public test::RenderTest {
protected:
    BackendAgreementTest() {
        auto* cam = GameObject::create("Main Camera")->addComponent<Camera>();
        cam->backgroundColor = Color::hex(0x336699);
        root = makeCanvas();
    }
    ~BackendAgreementTest() override {
        // The server is told to let go of its target before the GPU device is destroyed, so it is
        // not left pointing at a dead one.
        RenderServer::get().setTarget(nullptr);
        gpu.reset();
        // The window and its GL renderer stay for the rest of the run: closing them unloads the
        // GL driver, whose own allocations then read as leaks to the sanitizer.
    }
    // False (and the test skips) where SDL offers no GPU renderer without a display.
    bool openGpu(int w, int h) {
        // Over the dummy driver the test runner asks for: this test needs a renderer.
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        // SDL picks its video driver while this call runs, so the hint has to be set before it.
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
        // Both statics are set up on the first call only. A later call with another size gets the
        // first window back and then fails the size check at the end, and a failed creation is not
        // tried again.
        static SDL_Window* window = SDL_CreateWindow("agreement", 0, 0, w, h, SDL_WINDOW_HIDDEN);
        static SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!renderer) return false;
        // The renderer is shared by the whole run, while the device wrapped around it belongs to
        // this fixture object.
        gpu = RenderDevice::forRenderer(renderer);
        return gpu && gpu->width() == w && gpu->height() == h;
    }
    // Share of pixels where some channel differs by more than 8 of 255.
    static double differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
        // Frames of different sizes, or empty ones, count as wholly different, which also avoids a
        // division by zero.
        if (a.size() != b.size() || a.empty()) return 1;
        size_t off = 0;
        for (size_t i = 0; i < a.size(); ++i)
            for (int sh : {0, 8, 16})
                if (std::abs(int((a[i] >> sh) & 255) - int((b[i] >> sh) & 255)) > 8) {
                    // Leaves the channel loop, so a pixel that is off in several channels counts
                    // once. Only the low three bytes are compared; the top byte is ignored. A
                    // difference of exactly 8 still passes.
                    ++off;
                    break;
                }
        return static_cast<double>(off) / a.size();
    }
    GameObject* root;
    std::unique_ptr<RenderDevice> gpu;
};

// One picture to compare: the name goes into the failure trace, and build fills the given parent
// with objects.
struct Scene {
    const char* name;
    std::function<void(BackendAgreementTest&, GameObject* root)> build;
};

TEST_F(BackendAgreementTest, BothBackendsDrawTheDrawingTestsScenesAlike) {
    // The size must equal that of the software device's frame, otherwise differing() reports 1 and
    // each scene fails.
    if (!openGpu(320, 180)) GTEST_SKIP() << "no GPU renderer under the offscreen video driver: " << SDL_GetError();
    // Without a sprite name the image stays a flat block of colour.
    auto image = [](GameObject* parent, Vec2 pos, Vec2 size, Color c, const char* sprite, float turn = 0) {
        GameObject* go = GameObject::createRect("Image", parent);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSizeDelta(size);
        go->transform()->setLocalEulerZ(turn);
        auto* img = go->addComponent<Image>();
        img->color = c;
        if (sprite) img->sprite = sprite;
        return img;
    };
    auto label = [](GameObject* parent, Vec2 pos, const std::string& text, int size, bool outline) {
        GameObject* go = GameObject::createRect("label", parent);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSizeDelta({1200, 200});
        auto* t = go->addComponent<Text>();
        t->text = text;
        t->fontSize = size;
        t->outline = outline;
        t->outlineColor = Color::black();
        t->outlineWidth = 4;
        return t;
    };
    const Scene scenes[] = {
        {"flat images, fills and fades",
         [&](BackendAgreementTest&, GameObject* r) {
             image(r, {-400, 0}, {200, 200}, Color::red(), nullptr);
             image(r, {80, 0}, {200, 200}, Color::hex(0x0000ff), nullptr, 20);
             Image* half = image(r, {400, 200}, {200, 100}, Color::hex(0xffff00), nullptr);
             half->type = ImageType::Filled;
             half->fillAmount = 0.5f;
             Image* radial = image(r, {-100, -200}, {300, 300}, Color::green(), nullptr);
             radial->type = ImageType::Filled;
             radial->fillMethod = FillMethod::Radial360;
             radial->fillAmount = 0.3f;
             GameObject* faded = GameObject::createRect("faded", r);
             // The fade sits on the parent while the child image is opaque white, so alpha has to
             // be carried down the hierarchy to show.
             faded->addComponent<CanvasGroup>()->alpha = 0.5f;
             image(faded, {400, -200}, {200, 100}, Color::white(), nullptr);
         }},
        {"sprites scaled, turned and nine-sliced",
         [&](BackendAgreementTest&, GameObject* r) {
             // Fractional scales, here 96 * 2.3 = 220.8, and the turns below make both backends
             // resample the sprites instead of copying them.
             image(r, {-450, 100}, {96 * 2.3f, 96 * 2.3f}, Color::white(), "Button_Green");
             image(r, {0, 0}, {700, 120}, Color::white(), "Button_Green");
             image(r, {350, 200}, {64 * 1.7f, 64 * 1.7f}, Color::white(), "Coin", 33);
             image(r, {420, -220}, {64 * 0.6f, 64 * 0.6f}, Color::hex(0xffffff, 200), "Ruby", -70);
             image(r, {-300, -250}, {150, 90}, Color::hex(0x80ff80), "Chest", 12);
             image(r, {-100, -150}, {64 * 4.5f, 64 * 4.5f}, Color::white(), "Heart");
         }},
        {"masks",
         [&](BackendAgreementTest&, GameObject* r) {
             GameObject* view = GameObject::createRect("viewport", r);
             view->rectTransform()->setSizeDelta({300, 260});
             view->addComponent<RectMask>();
             // Wider than the 300 by 260 viewport, so it is cut at left and right. The coin after
             // it is centred at (100, 100), near the corner at (150, 130), and is cut while
             // turned.
             image(view, {0, 0}, {900, 100}, Color::red(), nullptr);
             image(view, {100, 100}, {200, 200}, Color::white(), "Coin", 45);
         }},
        {"text with tags, outlines and shadows",
         [&](BackendAgreementTest&, GameObject* r) {
             label(r, {0, 250}, "A<color=#FF0000>BBB</color> plain", 90, false);
             label(r, {0, 60}, "Outlined 1234", 80, true)->bold = true;
             Text* sh = label(r, {0, -120}, "shadowed words", 70, false);
             sh->shadow = true;
             sh->shadowColor = Color::black();
             sh->shadowOffset = {8, -8};
             label(r, {0, -280}, "small print, many letters", 40, false);
         }},
        {"lines and particles",
         [&](BackendAgreementTest&, GameObject* r) {
             auto* line = GameObject::createRect("line", r)->addComponent<LineRenderer>();
             line->points = {{-500, -200}, {0, 100}, {500, -150}};
             line->width = 40;
             line->color = Color::hex(0xffff00);
             // Created without a parent, so it does not go away with the scene's part and the loop
             // below has to find it by name.
             auto* ps = GameObject::create("fx")->addComponent<ParticleSystem>();
             // With no steady emission the particles come from the burst alone, and the fixed seed
             // keeps the picture the same from run to run.
             ps->emissionRate = 0;
             ps->bursts = {{0, 30}};
             ps->seed = 3;
             ps->play();
         }},
    };
    for (const Scene& sc : scenes) {
        SCOPED_TRACE(sc.name);
        GameObject* part = GameObject::createRect("part", root);
        sc.build(*this, part);
        // Stepping ends here. Both render() calls below then draw the same state, with no particle
        // moved on between them.
        step(3);
        // The very same frame, once per backend.
        auto& rs = engine->system<RenderSystem>();
        std::vector<uint32_t> ours, theirs;
        RenderServer::get().setTarget(device.get());
        rs.render();
        ASSERT_TRUE(device->readFrame(ours));
        RenderServer::get().setTarget(gpu.get());
        rs.render();
        ASSERT_TRUE(gpu->readFrame(theirs));
        // Back to the software device, so the steps that follow do not run with the GPU device as
        // target.
        RenderServer::get().setTarget(device.get());
        int changed = 0;
        // Counts pixels that are not the camera's background, with the top byte masked off. Two
        // blank frames would agree perfectly, so the scene must first be shown to cover more than
        // 500 of the 320 * 180 = 57600 pixels.
        for (uint32_t p : ours) changed += (p & 0xffffff) != 0x336699;
        EXPECT_GT(changed, 500) << "the scene drew something";
        // One percent is 576 pixels, which leaves room for edges that the two backends round
        // differently.
        EXPECT_LE(differing(ours, theirs), 0.01);
        // The lookup gives null in the scenes that made no "fx". Both objects are destroyed at
        // once, so that the next scene starts from an empty canvas.
        for (GameObject* go : std::vector<GameObject*>{part, GameObject::findByName("fx")})
            if (go) destroyImmediate(go);
        step();
    }
}

} // namespace
