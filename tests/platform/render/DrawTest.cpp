/*
 * Draws small scenes into an offscreen device and checks them by reading single pixels back. A
 * typical test builds objects under the fixture's canvas, calls step() to run frames and then
 * compares pixels, so a property changed on a live object needs another step() before it shows in
 * the picture. Points are given in canvas or world units and mapped to pixels by the canvas or the
 * camera. Layouts, raycasts and particle counts are asked of the objects directly. The registry
 * and backend tests build their own Engine, because they look at what engines and backends
 * themselves hold.
 */
#include <gtest/gtest.h>

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/RenderServer.h"
#include "platform/render/Text.h"
#include "platform/resources/Resources.h"
#include "platform/runtime/Backend.h"
#include "RenderTestSupport.h"

using namespace game;

namespace {

// Differs clearly from the colours the scenes draw, so a pixel near kSky means that nothing was
// painted there.
const Color kSky = Color::hex(0x336699);

// Adds a camera and an empty root canvas to the 320x180 engine and device that the RenderTest
// constructor has already set up. Both pointers are plain references to engine objects; the
// fixture never deletes them.
class DrawTest : public test::RenderTest {
protected:
    DrawTest() {
        auto* cam = GameObject::create("Main Camera")->addComponent<Camera>();
        cam->backgroundColor = kSky;
        root = makeCanvas();
        canvas = root->getComponent<Canvas>();
    }
    GameObject* root;
    Canvas* canvas;
};

// 320x180 screen: canvas units are 4 per pixel (scale 0.25).
TEST_F(DrawTest, KnownPixelsOfASmallScene) {
    makeImage(root, {-400, 0}, {200, 200}, Color::red());
    makeImage(root, {0, 0}, {200, 200}, Color::green());
    makeImage(root, {80, 0}, {200, 200}, Color::hex(0x0000ff)); // later sibling on top
    // Spans x 300 to 500. With half of it filled from the left, paint ends at 400, which is why
    // 340 is checked for yellow and 460 for sky.
    Image* half = makeImage(root, {400, 200}, {200, 100}, Color::hex(0xffff00));
    half->type = ImageType::Filled;
    half->fillAmount = 0.5f;
    GameObject* faded = GameObject::createRect("faded", root);
    // The alpha sits on the parent, so the white child only comes out half transparent if the
    // group's alpha is carried down to it.
    faded->addComponent<CanvasGroup>()->alpha = 0.5f;
    makeImage(faded, {400, -200}, {200, 100}, Color::white());
    Image* hidden = makeImage(root, {-400, -250}, {100, 100}, Color::white());
    hidden->gameObject()->setActive(false);
    step();

    EXPECT_TRUE(test::near(at(canvas, {-400, 0}), Color::red()));
    // Green spans x -100 to 100 and blue -20 to 180: -60 is green alone, while 40 lies in the
    // overlap and shows which one was drawn last.
    EXPECT_TRUE(test::near(at(canvas, {-60, 0}), Color::green()));
    EXPECT_TRUE(test::near(at(canvas, {40, 0}), Color::hex(0x0000ff)));
    EXPECT_TRUE(test::near(at(canvas, {-400, 250}), kSky)) << "background";
    // Horizontal fill from the left: the left half only.
    EXPECT_TRUE(test::near(at(canvas, {340, 200}), Color::hex(0xffff00)));
    EXPECT_TRUE(test::near(at(canvas, {460, 200}), kSky));
    // Half-transparent white over the sky.
    EXPECT_TRUE(test::near(at(canvas, {400, -200}), Color::lerp(kSky, Color::white(), 0.5f), 0.04f));
    EXPECT_TRUE(test::near(at(canvas, {-400, -250}), kSky)) << "inactive objects draw nothing";
}

TEST_F(DrawTest, RadialFillSweepsFromItsOrigin) {
    Image* img = makeImage(root, {0, 0}, {400, 400}, Color::red());
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillOrigin = FillOrigin::RadialTop;
    img->fillAmount = 0.25f; // clockwise from 12 o'clock to 3 o'clock: the top-right quarter
    step();
    EXPECT_TRUE(test::near(at(canvas, {100, 100}), Color::red()));
    // This point is about 255 units from the centre, beyond the 200 of a circle inscribed in the
    // rect. It is red only if the fill cuts by angle and not by radius.
    EXPECT_TRUE(test::near(at(canvas, {180, 180}), Color::red())) << "the corner is kept";
    EXPECT_TRUE(test::near(at(canvas, {-100, 100}), kSky));
    EXPECT_TRUE(test::near(at(canvas, {100, -100}), kSky));
    // The same quarter turn now runs the other way from the top, so the painted part moves from
    // the top right to the top left.
    img->fillClockwise = false;
    step();
    EXPECT_TRUE(test::near(at(canvas, {-100, 100}), Color::red()));
    EXPECT_TRUE(test::near(at(canvas, {100, 100}), kSky));
}

TEST_F(DrawTest, MasksClipChildrenAndCanvasesStackBySortOrder) {
    GameObject* view = GameObject::createRect("viewport", root);
    view->rectTransform()->setSizeDelta({200, 200});
    view->addComponent<RectMask>();
    // Spans x -300 to 300 under a viewport that spans -100 to 100, so x = 200 is inside the image
    // and outside the mask.
    makeImage(view, {0, 0}, {600, 100}, Color::red());
    // A second canvas made first but sorted above.
    GameObject* top = makeCanvas(5);
    // First place in the hierarchy would put this canvas underneath if sibling order decided, so
    // green on top can only come from the sort order of 5.
    top->setSiblingIndex(0);
    makeImage(top, {-500, 0}, {100, 100}, Color::green());
    makeImage(root, {-500, 0}, {100, 100}, Color::red());
    step();
    EXPECT_TRUE(test::near(at(canvas, {0, 0}), Color::red()));
    EXPECT_TRUE(test::near(at(canvas, {200, 0}), kSky)) << "clipped by the mask";
    EXPECT_TRUE(test::near(at(canvas, {-500, 0}), Color::green())) << "higher sort order on top";
}

TEST_F(DrawTest, WorldSpritesFollowTheCameraAndSortingOrder) {
    Camera* cam = Camera::main();
    cam->transform()->setPosition({1000, 0, -10});
    auto* back = GameObject::create("back")->addComponent<SpriteRenderer>();
    back->sprite = "White";
    back->size = {100, 100};
    back->color = Color::green();
    // The names run against the expected result: "back" gets the higher order and must cover
    // "front", which was created later at the same position and keeps its default order.
    back->sortingOrder = 1;
    back->transform()->setPosition({1000, 0, 0});
    auto* front = GameObject::create("front")->addComponent<SpriteRenderer>();
    front->sprite = "White";
    front->size = {100, 100};
    front->color = Color::red();
    front->transform()->setPosition({1000, 0, 0});
    step();
    Vec2 s = cam->worldToScreen({1000, 0});
    // The camera stands at x = 1000, so that world x lands in the middle of the 320 pixel wide
    // screen. Pixel (160, 90) below is the same point.
    EXPECT_NEAR(s.x, 160, 0.01f);
    {
        Color got = device->readPixel(160, 90);
        EXPECT_TRUE(test::near(got, Color::green())) << "higher sortingOrder draws over " << got.r << "," << got.g << "," << got.b;
    }
}

// "A<color=#FF0000>BBB</color>": white glyphs on the left, red ones on the right.
TEST_F(DrawTest, TextDrawsColourTags) {
    Screen::set(320, 180, 160);
    GameObject* go = GameObject::createRect("label", root);
    go->rectTransform()->setSizeDelta({1200, 400});
    auto* t = go->addComponent<Text>();
    t->text = "A<color=#FF0000>BBB</color>";
    t->fontSize = 300;
    // Without an outline the label holds only its fill colours, which keeps the white and red
    // pixel counts below meaningful.
    t->outline = false;
    t->color = Color::white();
    step();
    EXPECT_EQ(t->plainText(), "ABBB");
    // Find the glyph pixels in the left and right halves of the label.
    int white = 0, redLeft = 0, redRight = 0;
    // At scale 0.25 around the screen centre (160, 90) the label's corners become pixels (10, 40)
    // and (310, 140), so the loops stay inside the screen.
    Vec2 bl = canvas->canvasToScreen({-600, -200}), tr = canvas->canvasToScreen({600, 200});
    // Font size 300 times the canvas scale of 0.25 gives 75. The second argument is the wrap
    // width, and 0 turns wrapping off.
    auto l = t->layout(75, 0); // the size drawn at this scale
    ASSERT_EQ(l.lines.size(), 1u);
    // The colour change splits the single line into two pieces, "A" and "BBB". Both checks are
    // fatal because the next line indexes into these lists.
    ASSERT_EQ(l.lines[0].pieces.size(), 2u);
    // The line is centred on x = 160, so it starts half its width to the left. Adding the second
    // piece's offset gives the column where red begins.
    float splitX = 160 - l.lines[0].width / 2 + l.lines[0].pieces[1].x;
    for (int y = static_cast<int>(bl.y); y < static_cast<int>(tr.y); ++y)
        for (int x = static_cast<int>(bl.x); x < static_cast<int>(tr.x); ++x) {
            Color c = device->readPixel(x, y);
            // Blended pixels on the glyph edges pass neither test, so only solid glyph colour is
            // counted; the sky passes neither as well.
            bool isWhite = c.r > 0.9f && c.g > 0.9f && c.b > 0.9f;
            bool isRed = c.r > 0.8f && c.g < 0.2f && c.b < 0.2f;
            if (x < splitX) {
                white += isWhite;
                redLeft += isRed;
            } else {
                redRight += isRed;
                EXPECT_FALSE(isWhite) << x << "," << y;
            }
        }
    EXPECT_GT(white, 50);
    EXPECT_GT(redRight, 150);
    EXPECT_EQ(redLeft, 0);
}

TEST_F(DrawTest, TextLayoutWrapsAndKeepsBadTags) {
    GameObject* go = GameObject::createRect("label", root);
    go->rectTransform()->setSizeDelta({200, 100});
    auto* t = go->addComponent<Text>();
    t->fontSize = 20;
    t->text = "one two three four five six seven eight";
    auto wrapped = t->layout(20, 200);
    EXPECT_GE(wrapped.lines.size(), 2u);
    for (auto& line : wrapped.lines) EXPECT_LE(line.width, 200.f);
    auto single = t->layout(20, 0);
    EXPECT_EQ(single.lines.size(), 1u);
    // The empty line between the two newlines counts too: "a", "b", "" and "c" make four.
    t->text = "a\nb\n\nc";
    EXPECT_EQ(t->layout(20, 0).lines.size(), 4u);
    // Only tags that parse are removed. The colour value is not hexadecimal, so its opening tag
    // stays as text while the closing tag goes; the bold pair goes, and the size tag stays.
    t->text = "<color=#zzzzzz>x</color> <b>y</b> <size=3>";
    EXPECT_EQ(t->plainText(), "<color=#zzzzzz>x y <size=3>");
    t->richText = false;
    t->text = "<b>y</b>";
    EXPECT_EQ(t->plainText(), "<b>y</b>");
}

// The drawn layout is cached; changing the spacing of a live label must still move its lines.
TEST_F(DrawTest, LineSpacingChangesRedrawTheLabel) {
    GameObject* go = GameObject::createRect("label", root);
    go->rectTransform()->setSizeDelta({1200, 700});
    auto* t = go->addComponent<Text>();
    // Two lines are needed, because the height measured below can only grow with the spacing when
    // there is a second line to move.
    t->text = "A\nA";
    t->fontSize = 120;
    t->outline = false;
    // Returns the distance between the lowest and highest rows that hold near-white pixels. With
    // no such pixel, lo keeps its huge start value and hi stays -1, so the result is negative and
    // the ASSERT_GT below catches a blank label.
    auto glyphRows = [&] {
        int lo = 1 << 20, hi = -1;
        for (int y = 0; y < device->height(); ++y)
            for (int x = 0; x < device->width(); ++x)
                if (test::near(device->readPixel(x, y), Color::white(), 0.2f)) {
                    lo = std::min(lo, y);
                    hi = std::max(hi, y);
                }
        return hi - lo;
    };
    step();
    int tight = glyphRows();
    ASSERT_GT(tight, 0);
    t->lineSpacing = 2;
    step();
    EXPECT_GT(glyphRows(), tight + 10);
}

TEST_F(DrawTest, RaycastFindsTheTopMostTarget) {
    Image* below = makeImage(root, {0, 0}, {400, 400}, Color::red());
    Image* above = makeImage(root, {0, 0}, {200, 200}, Color::green());
    Image* glass = makeImage(root, {0, 0}, {100, 100}, Color::white());
    glass->raycastTarget = false;
    auto& rs = RenderSystem::get();
    RaycastHit hit;
    // No step() runs in this test: raycasts answer from the current objects without a drawn frame.
    // The centre lies inside all three images.
    Vec2 centre = canvas->canvasToScreen({0, 0});
    ASSERT_TRUE(rs.raycast(centre, hit));
    EXPECT_EQ(hit.graphic, above) << "non-raycast images let the pointer through";
    auto all = rs.raycastAll(centre);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[1].graphic, below);
    // Outside the middle image, which reaches 100 units from the centre, but inside the large one,
    // which reaches 200. The large image is centred on the canvas, so its local x is also 150.
    ASSERT_TRUE(rs.raycast(canvas->canvasToScreen({150, 150}), hit));
    EXPECT_EQ(hit.graphic, below);
    EXPECT_NEAR(hit.local.x, 150, 0.5f);
    EXPECT_FALSE(rs.raycast(canvas->canvasToScreen({300, 0}), hit));
    // Takes the middle image out of raycasts through its group while its own raycastTarget is
    // untouched, so the hit falls through to the one below.
    above->gameObject()->addComponent<CanvasGroup>()->blocksRaycasts = false;
    ASSERT_TRUE(rs.raycast(centre, hit));
    EXPECT_EQ(hit.graphic, below);
}

TEST_F(DrawTest, ParticlesBurstLoopAndStop) {
    GameObject* go = GameObject::create("fx");
    auto* ps = go->addComponent<ParticleSystem>();
    ps->playOnAwake = false;
    ps->emissionRate = 0;
    // Each entry is a time in seconds and a count. The burst at time 0 comes out inside play(),
    // before any step, so 12 particles exist at once; the one at 0.5 s brings the total to 17.
    ps->bursts = {{0, 12}, {0.5f, 5}};
    ps->duration = 1;
    ps->loop = false;
    ps->startLifetime = {2, 2};
    ps->play();
    EXPECT_EQ(ps->particleCount(), 12);
    step(36); // 0.6 s
    EXPECT_EQ(ps->particleCount(), 17);
    step(60); // past the cycle: no more bursts, nothing has died yet
    EXPECT_EQ(ps->particleCount(), 17);
    // About 1.6 s have passed: the 1 s cycle is over, but particles live for 2 s. The system
    // counts as playing while any are alive, even though it no longer emits.
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_FALSE(ps->isEmitting());
    // Ends at about 3.6 s. The last burst was born at 0.5 s and died at 2.5 s, so nothing is left
    // and the system stops playing by itself.
    step(120);
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());

    ps->bursts.clear();
    ps->emissionRate = 50;
    ps->loop = true;
    ps->play();
    step(60);
    // One second at 50 per second, and none has reached its 2 s lifetime. The margin of 2 allows
    // for rounding at the frame edges.
    EXPECT_NEAR(ps->particleCount(), 50, 2);
    ps->gravity = 1000;
    ps->stop();
    int before = ps->particleCount();
    step(10);
    EXPECT_LE(ps->particleCount(), before) << "a stopped system emits nothing";
    // Plain stop() leaves living particles to run out; passing true removes them at once.
    ps->stop(true);
    EXPECT_EQ(ps->particleCount(), 0);

    // A burst asked for in the hundreds of millions fills the free slots and returns at once.
    ps->maxParticles = 300;
    // Manual emission works on a stopped system. These 200 leave 100 of the 300 slots free, so the
    // huge request can add only 100.
    ps->emit(200);
    ps->emit(392'000'000);
    EXPECT_EQ(ps->particleCount(), 300);
    ps->emit(-5);
    EXPECT_EQ(ps->particleCount(), 300);
}

TEST_F(DrawTest, TrailsRecordAndFade) {
    GameObject* go = GameObject::create("arrow");
    auto* tr = go->addComponent<TrailRenderer>();
    tr->time = 0.25f;
    tr->color = Color::red();
    tr->width = 40;
    for (int i = 0; i < 10; ++i) {
        // Moves from x = -300 to 60 in ten frames, about 0.17 s. That is less than the trail's
        // 0.25 s, so no recorded point has expired when the count is checked.
        go->transform()->setPosition({-300.f + i * 40, 0, 0});
        step();
    }
    EXPECT_GE(tr->pointCount(), 8);
    // The ribbon lies along the path: red-ish near the head, nothing far above it.
    Camera* cam = Camera::main();
    Vec2 head = cam->worldToScreen({40, 0});
    // World x = 40 lies on the last stretch, between 20 and 60. The loose limit leaves room for
    // fading and is still far above the sky's red of 0.2.
    EXPECT_GT(device->readPixel(static_cast<int>(head.x), static_cast<int>(head.y)).r, 0.6f);
    Vec2 above = cam->worldToScreen({40, 100});
    EXPECT_TRUE(test::near(device->readPixel(static_cast<int>(above.x), static_cast<int>(above.y)), kSky));
    step(30); // standing still for half a second: the trail dies away
    EXPECT_LE(tr->pointCount(), 1);
}

TEST_F(DrawTest, LinesDrawBetweenTheirPoints) {
    GameObject* go = GameObject::createRect("line", root);
    auto* line = go->addComponent<LineRenderer>();
    // A width of 40 covers y from -220 to -180, so the second check at y = -100 is well clear of
    // the line.
    line->points = {{-400, -200}, {400, -200}};
    line->width = 40;
    line->color = Color::hex(0xffff00);
    step();
    EXPECT_TRUE(test::near(at(canvas, {0, -200}), Color::hex(0xffff00), 0.1f));
    EXPECT_TRUE(test::near(at(canvas, {0, -100}), kSky));
}

TEST(SpriteRegistryTest, BasicsArePaintedAndNamesResolve) {
    Engine engine;
    for (const char* name : {"White", "Circle", "Particle", "Spark", "Ring", "LineSoft"}) {
        SpriteHandle h(name);
        ASSERT_TRUE(h.valid()) << name;
        int visible = 0;
        // The top byte of a pixel is its alpha. Pixels above 24 of 255 count as visible, and more
        // than a tenth of the sprite must be.
        for (uint32_t p : h.data()->pixels) visible += (p >> 24) > 24;
        EXPECT_GT(visible, static_cast<int>(h.data()->pixels.size()) / 10) << name << " is nearly empty";
    }
    // Starts after the valid lookups, so the message found below belongs to the failed one. An
    // unresolved handle keeps the name it was asked for and reports an empty size.
    LogCapture logs;
    SpriteHandle bad("No_Such_Sprite");
    EXPECT_FALSE(bad.valid());
    EXPECT_EQ(bad.name(), "No_Such_Sprite");
    EXPECT_EQ(bad.size(), Vec2{});
    EXPECT_TRUE(logs.contains("No_Such_Sprite"));
}

// The sprites, fonts and target belong to the engine: a sprite added to one engine is gone
// in the next, and a device handed to a server goes with it.
TEST(SpriteRegistryTest, StateDiesWithTheEngine) {
    // Created outside the block so that it outlives the first engine. The empty target in the
    // second engine therefore comes from the engine change and not from the device being
    // destroyed.
    auto device = RenderDevice::createOffscreen(32, 32);
    {
        Engine first;
        SpriteData d;
        d.name = "Captured";
        d.width = d.height = 2;
        d.pixels.assign(4, 0xffff0000u);
        EXPECT_GE(Sprites::add(d), 0);
        EXPECT_TRUE(SpriteHandle("Captured").valid());
        RenderServer::get().setTarget(device.get());
    }
    // The block has ended, so the first engine is destroyed before this one starts.
    Engine second;
    LogCapture logs;
    EXPECT_FALSE(SpriteHandle("Captured").valid());
    EXPECT_EQ(RenderServer::get().target(), nullptr);
}

// The headless backend draws each frame offscreen and writes it as a PNG of the screen size;
// the null backend draws nothing.
TEST(BackendTest, HeadlessScreenshotsAndNullBackend) {
    test::TempDir dir;
    {
        // Opened before the engine, as the runner does, then handed to it.
        auto backend = makeHeadlessBackend(200, 100);
        ASSERT_TRUE(backend->open());
        Engine engine;
        backend->engineStarted();
        auto* cam = GameObject::create("cam")->addComponent<Camera>();
        cam->backgroundColor = Color::hex(0xff8000);
        backend->pumpEvents(engine.input());
        // A frame has to be drawn before the screenshot, since that is where the background colour
        // comes from.
        engine.runFrames(1);
        std::string path = (dir.path() / "shot.png").string();
        ASSERT_TRUE(backend->screenshot(path));
        SDL_Surface* s = IMG_Load(path.c_str());
        ASSERT_NE(s, nullptr);
        EXPECT_EQ(s->w, 200);
        EXPECT_EQ(s->h, 100);
        // The loader picks a surface format to suit the file, so the pixels are converted to a
        // known 32-bit layout before one is read as a number.
        SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        // The pitch is in bytes, hence the division by 4. With a pitch of 800, row 50 and column
        // 100 give index 10100, the centre of the image. The mask below drops the alpha.
        uint32_t px = static_cast<uint32_t*>(rgba->pixels)[50 * rgba->pitch / 4 + 100];
        EXPECT_EQ(px & 0xffffff, 0xff8000u);
        SDL_FreeSurface(rgba);
        SDL_FreeSurface(s);
        // Closed while the engine is still alive, so the check below sees the backend itself
        // clearing the target.
        backend->close();
        EXPECT_EQ(RenderServer::get().target(), nullptr) << "a closed backend lets go of its device";
    }
    auto null = makeNullBackend();
    ASSERT_TRUE(null->open());
    Engine engine;
    null->engineStarted();
    null->pumpEvents(engine.input());
    EXPECT_EQ(RenderServer::get().target(), nullptr);
    EXPECT_FALSE(null->screenshot((dir.path() / "none.png").string()));
    // Leaves the screen at the size that RenderTest's destructor also restores, so later tests do
    // not inherit this one's.
    Screen::set(1280, 720, 160);
}

} // namespace

namespace {

// A wide button from a 96x96 sprite: sliced, the rounded corners keep their size, so a point
// just inside the top edge near the left end is painted; stretched, that point falls in the
// (now very wide) transparent corner.
TEST_F(DrawTest, NineSliceKeepsCornersAtTheirSize) {
    Image* img = makeImage(root, {0, 0}, {600, 100}, Color::white(), "Button_Green");
    step();
    // 50 units from the left end and 5 below the top. Sliced, it is past the 34 unit corner.
    // Stretched, it maps to about (8, 4.8) in the 96x96 sprite, some 36 from the corner's centre
    // at (32, 32) and so outside its radius of 28.
    Vec2 nearEdge{-250, 45};
    EXPECT_FALSE(test::near(at(canvas, nearEdge), kSky, 0.02f)) << "sliced: the straight top edge is there";
    EXPECT_TRUE(test::near(at(canvas, {-299, 49}), kSky, 0.02f)) << "the very corner stays round";
    img->useSlicing = false;
    step();
    EXPECT_TRUE(test::near(at(canvas, nearEdge), kSky, 0.02f)) << "stretched: the corner swallowed the point";
}

// Derives from RenderTest directly because it needs a screen wider than 16:9, and DrawTest fixes
// the size at 320x180.
class LetterboxTest : public test::RenderTest {
protected:
    LetterboxTest() : RenderTest(400, 180) {}
};

TEST_F(LetterboxTest, BarsFillTheSidesOfAWideScreen) {
    auto* cam = GameObject::create("cam")->addComponent<Camera>();
    cam->backgroundColor = kSky;
    GameObject* root = makeCanvas();
    auto* canvas = root->getComponent<Canvas>();
    canvas->scaling = CanvasScaling::Letterbox;
    canvas->letterboxColor = Color::hex(0x101010);
    // At scale 0.25 the image is 500 pixels wide, more than the whole screen, so dark side pixels
    // show that the bars win over canvas content.
    makeImage(root, {0, 0}, {2000, 2000}, Color::red()); // overflows the reference area
    step();
    Rect r = canvas->screenRect();
    // The scale is the smaller of 400/1280 and 180/720, which is 0.25. The reference area is then
    // 320 pixels wide, leaving (400 - 320) / 2 = 40 on each side.
    EXPECT_NEAR(r.x, 40, 0.01f);
    EXPECT_NEAR(r.width, 320, 0.01f);
    EXPECT_TRUE(test::near(device->readPixel(10, 90), Color::hex(0x101010)));
    EXPECT_TRUE(test::near(device->readPixel(390, 90), Color::hex(0x101010)));
    EXPECT_TRUE(test::near(device->readPixel(200, 90), Color::red()));
}

} // namespace

namespace {

// Visits every pixel of the device and adds the predicate's result as 0 or 1.
int countPixels(const RenderDevice& d, const std::function<bool(Color)>& pred) {
    int n = 0;
    for (int y = 0; y < d.height(); ++y)
        for (int x = 0; x < d.width(); ++x) n += pred(d.readPixel(x, y));
    return n;
}

TEST_F(DrawTest, OutlineAndShadowDrawUnderTheGlyphs) {
    GameObject* go = GameObject::createRect("label", root);
    go->rectTransform()->setSizeDelta({1200, 600});
    auto* t = go->addComponent<Text>();
    t->text = "HI";
    t->fontSize = 200;
    t->outline = false;
    // The sky's smallest channel is 0.2, above this limit, so the background never counts as dark
    // and the plain label must give exactly zero.
    auto dark = [](Color c) { return c.r < 0.15f && c.g < 0.15f && c.b < 0.15f; };
    step();
    EXPECT_EQ(countPixels(*device, dark), 0);
    t->outline = true;
    t->outlineColor = Color::black();
    t->outlineWidth = 6;
    step();
    int outlined = countPixels(*device, dark);
    EXPECT_GT(outlined, 100);
    // Switched off again so that the dark pixels counted next can come only from the shadow.
    t->outline = false;
    t->shadow = true;
    t->shadowColor = Color::black();
    t->shadowOffset = {20, -20};
    step();
    EXPECT_GT(countPixels(*device, dark), 100);
}

TEST_F(DrawTest, FlipbookAndPreserveAspect) {
    Image* img = makeImage(root, {0, 0}, {400, 100}, Color::white(), "Coin");
    auto* anim = img->gameObject()->addComponent<SpriteAnimation>();
    anim->frames = {"Coin", "Ruby", "Heart"};
    anim->framesPerSecond = 10;
    anim->loop = false;
    step(7, 0.05); // 0.35 s at 10 fps runs past the three frames
    EXPECT_EQ(img->sprite.name(), "Heart");
    EXPECT_FALSE(anim->playing);
    step(10, 0.05);
    EXPECT_EQ(img->sprite.name(), "Heart") << "a one-shot stays on its last frame";

    // A square sprite in a wide rect keeps its shape: the sides stay empty.
    img->sprite = "White";
    // The 400x100 rect now shows a 100x100 square from x -50 to 50, leaving -150 empty. Without
    // the flag the sprite stretches from -200 to 200 and covers that point.
    img->preserveAspect = true;
    step();
    EXPECT_TRUE(test::near(at(canvas, {0, 0}), Color::white()));
    EXPECT_TRUE(test::near(at(canvas, {-150, 0}), kSky));
    img->preserveAspect = false;
    step();
    EXPECT_TRUE(test::near(at(canvas, {-150, 0}), Color::white()));
}

} // namespace

namespace {

// Game code can push objects to absurd places; the frame still draws everything else.
TEST_F(DrawTest, AbsurdPlacesDrawNothingAndHurtNothing) {
    makeImage(root, {std::nanf(""), 0}, {100, 100}, Color::red());
    makeImage(root, {1e30f, -1e30f}, {1e30f, 1e30f}, Color::red());
    Image* scaled = makeImage(root, {0, 0}, {100, 100}, Color::red());
    scaled->transform()->setLocalScale({1e20f, 1e20f, 1});
    GameObject* label = GameObject::createRect("label", root);
    label->addComponent<Text>()->fontSize = 1 << 30;
    label->getComponent<Text>()->text = "big";
    // Made last, so it comes after all the absurd siblings and appears only if drawing got past
    // them.
    makeImage(root, {-500, -300}, {80, 80}, Color::green());
    step();
    EXPECT_TRUE(test::near(at(canvas, {-500, -300}), Color::green()));
}

} // namespace

namespace {

// Writes a w x h PNG whose top half is `top` and bottom half `bottom`.
void writePng(const std::filesystem::path& file, int w, int h, uint32_t top, uint32_t bottom) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    // ASSERT macros need a function that returns void, and a failure leaves only this helper: the
    // calling test carries on.
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        // Rows are stepped by the pitch in bytes, which may be larger than w * 4. Row 0 is the top
        // of the picture.
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = y < h / 2 ? top : bottom;
    }
    std::filesystem::create_directories(file.parent_path());
    ASSERT_EQ(IMG_SavePNG(s, file.string().c_str()), 0);
    SDL_FreeSurface(s);
}

TEST_F(DrawTest, PngFilesAmongTheResourcesAddAndReplaceSprites) {
    test::TempDir dir;
    // The file's name without its extension becomes the sprite's name, and it is found in the
    // "sprites" folder below a search path.
    writePng(dir.path() / "sprites" / "ArtistBanner.png", 40, 20, 0xffff0000u, 0xff0000ffu);
    Resources::addSearchPath(dir.path());

    SpriteHandle banner("ArtistBanner");
    ASSERT_TRUE(banner.valid()) << "an unknown name with a file becomes a sprite";
    EXPECT_EQ(banner.size(), (Vec2{40, 20}));
    // Stretched to 400x400, the file's halves meet at y = 0, so y = 150 tests the top colour and y
    // = -150 the bottom one.
    makeImage(root, {-300, 0}, {400, 400}, Color::white(), "ArtistBanner");
    makeImage(root, {300, 0}, {200, 200}, Color::white(), "Chest");
    step();
    EXPECT_TRUE(test::near(at(canvas, {-300, 150}), Color::red())) << "the file's top row is the sprite's top";
    EXPECT_TRUE(test::near(at(canvas, {-300, -150}), Color::hex(0x0000ff)));
    EXPECT_TRUE(test::near(at(canvas, {300, 0}), Color::hex(0xb8743a))) << "the painted chest";

    // Dropped in while the game runs, after the chest was painted: the file takes its place.
    writePng(dir.path() / "sprites" / "Chest.png", 16, 16, 0xff00ff00u, 0xff00ff00u);
    // The new file is noticed while frames run, so the test steps for about half a second. The
    // size then changes from the painted 64x48 to the file's 16x16, and the image already on the
    // canvas turns green without being touched.
    step(30);
    EXPECT_EQ(SpriteHandle("Chest").size(), (Vec2{16, 16}));
    EXPECT_TRUE(test::near(at(canvas, {300, 0}), Color::green()));
    std::filesystem::remove(dir.path() / "sprites" / "Chest.png");
    step(30);
    EXPECT_TRUE(test::near(at(canvas, {300, 0}), Color::hex(0xb8743a))) << "and goes again with the file";
    EXPECT_FALSE(SpriteHandle("NoSuchSprite").valid());
}

} // namespace
