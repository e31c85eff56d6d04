#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/RenderServer.h"
#include "platform/render/SpriteArt.h"
#include "support/TestSupport.h"

namespace game::test {

// A few pictures for the drawing tests, painted with the kit (the game's own art is not the
// engine's): a nine-sliced button, three round items and a box.
inline std::vector<SpriteRecipe> testSprites() {
    using namespace art;
    auto disc = [](uint32_t rgb) {
        return [rgb] {
            Pix p(64, 64);
            p.shape(circle({32, 32}, 28), Color::hex(rgb), Color::hex(rgb), Color::black(), 2, 4, 60);
            return p.done();
        };
    };
    return {
        {"Button_Green",
         [] {
             Pix p(96, 96);
             p.shape(box({48, 48}, {44, 44}, 28), Color::hex(0x8fe35a), Color::hex(0x45b02a), Color::hex(0x204010), 2.5f, 4, 92);
             return p.done({0.5f, 0.5f}, 34, 34, 34, 34);
         }},
        {"Coin", disc(0xffc83a)},
        {"Ruby", disc(0xe0413a)},
        {"Heart", disc(0xff5a7a)},
        {"Chest",
         [] {
             Pix p(64, 48);
             p.fill(box({32, 24}, {30, 22}, 4), Color::hex(0xb8743a));
             return p.done();
         }},
    };
}

// An engine with a small offscreen device as its target and a root canvas.
class RenderTest : public EngineTest {
protected:
    explicit RenderTest(int w = 320, int h = 180) {
        RenderServer::get().sprites().addRecipes(testSprites());
        Screen::set(w, h, 160);
        device = RenderDevice::createOffscreen(w, h);
        RenderServer::get().setTarget(device.get());
    }
    ~RenderTest() override {
        RenderServer::get().setTarget(nullptr);
        Screen::set(1280, 720, 160);
    }
    GameObject* makeCanvas(int sortOrder = 0) {
        GameObject* go = GameObject::createRect("Canvas");
        auto* c = go->addComponent<Canvas>();
        c->sortOrder = sortOrder;
        return go;
    }
    Image* makeImage(GameObject* parent, Vec2 pos, Vec2 size, Color c, const char* sprite = nullptr) {
        GameObject* go = GameObject::createRect("Image", parent);
        go->rectTransform()->setAnchoredPosition(pos);
        go->rectTransform()->setSizeDelta(size);
        auto* img = go->addComponent<Image>();
        img->color = c;
        if (sprite) img->sprite = sprite;
        return img;
    }
    // Pixel at a canvas point (canvas units), read from the last frame.
    Color at(const Canvas* c, Vec2 canvasPos) const {
        Vec2 s = c->canvasToScreen(canvasPos);
        return device->readPixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    std::unique_ptr<RenderDevice> device;
};

inline bool near(Color a, Color b, float tol = 0.06f) {
    return std::abs(a.r - b.r) <= tol && std::abs(a.g - b.g) <= tol && std::abs(a.b - b.b) <= tol;
}

} // namespace game::test
