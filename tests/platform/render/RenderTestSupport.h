#pragma once
#include <memory>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/Image.h"
#include "platform/render/RenderDevice.h"
#include "support/TestSupport.h"

namespace game::test {

// An engine with a small offscreen device made current and a root canvas.
class RenderTest : public EngineTest {
protected:
    explicit RenderTest(int w = 320, int h = 180) {
        Screen::set(w, h, 160);
        device = RenderDevice::createOffscreen(w, h);
        RenderDevice::setCurrent(device.get());
    }
    ~RenderTest() override {
        RenderDevice::setCurrent(nullptr);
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
