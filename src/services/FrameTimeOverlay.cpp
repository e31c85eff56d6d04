/*
 * Shows a smoothed frame time on a canvas of its own. The first onEnable builds canvas and label,
 * and later ones only show them again; onDisable hides them and onDestroy removes them.
 */
#include "services/FrameTimeOverlay.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/core/Screen.h"
#include "platform/render/Canvas.h"
#include "platform/render/Text.h"
#include "platform/time/Time.h"

namespace game {

void FrameTimeOverlay::onEnable() {
    if (!canvas_) {
        // Without a rect transform here the canvas becomes a root object kept across scene loads,
        // which is why onDestroy has to destroy it explicitly.
        GameObject* c = GameObject::createRect("Frame Time", gameObject()->rectTransform() ? gameObject() : nullptr);
        if (!c->parent()) dontDestroyOnLoad(c);
        c->addComponent<Canvas>()->sortOrder = 200000;
        GameObject* t = GameObject::createRect("Label", c);
        auto* rt = t->rectTransform();
        rt->setAnchors({0, 1}, {0, 1});
        rt->setPivot({0, 1});
        rt->setSizeDelta({420, 40});
        rt->setAnchoredPosition({12, -8});
        auto* text = t->addComponent<Text>();
        text->color = Color::hex(0xffeb3b);
        text->alignment = TextAlign::Left;
        text->bold = true;
        label = text;
        canvas_ = c;
    }
    if (GameObject* c = canvas_.get()) c->setActive(true);
}

void FrameTimeOverlay::onDisable() {
    if (GameObject* c = canvas_.get()) c->setActive(false);
}

void FrameTimeOverlay::onDestroy() {
    if (GameObject* c = canvas_.get()) destroy(c);
}

void FrameTimeOverlay::update() {
    // Moves a tenth of the way to the newest frame: from 0, steady 20 ms frames read 2.0, then
    // 3.8, climbing towards 20.
    deltaTime += (Time::unscaledDeltaTime() - deltaTime) * 0.1f;
    Text* t = label.get();
    if (!t) return;
    float msec = deltaTime * 1000.f;
    float fps = deltaTime > 0 ? 1.f / deltaTime : 0.f;
    // A height of 1080 gives 21.6, rounded to 22.
    t->fontSize = std::max(10, static_cast<int>(std::lround(Screen::height() * 0.02f)));
    t->text = fmt::format("{:.1f} ms ({:.0f} fps)", msec, fps);
}

} // namespace game
