/*
 * Maps between screen pixels and world units for the 2D view and runs its shake. Cameras enter the
 * render system's list when enabled and leave it when disabled, and main() picks one from that
 * list. Both conversions rest on viewCenter() and pixelsPerUnit(), so they undo each other even
 * while a shake moves the centre. shake() only sets the timer and strength; lateUpdate() turns
 * them into an offset once per call.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Screen.h"
#include "platform/core/Transform.h"
#include "platform/log/Log.h"
#include "platform/render/RenderSystem.h"
#include "platform/time/Time.h"

namespace game {

namespace {
std::vector<Ref<Camera>>& cameras() { return RenderSystem::get().cameras(); }
} // namespace

void Camera::awake() { RenderSystem::get(); }

void Camera::onEnable() {
    auto& v = cameras();
    // Dropping this camera's old entry first keeps it in the list once, however often it is
    // enabled; dead references go in the same pass.
    std::erase_if(v, [&](const Ref<Camera>& r) { return !r || r.get() == this; });
    v.push_back(Ref<Camera>(this));
}

void Camera::onDisable() {
    std::erase_if(cameras(), [&](const Ref<Camera>& r) { return !r || r.get() == this; });
}

// A tagged camera beats an untagged one whatever their depths: tagged at depth 3 wins over
// untagged at -5. With equal tags the lower depth wins, and on a tie the one enabled earlier
// stays, as the comparison is strict. Null when there is no engine, render system or enabled
// camera.
Camera* Camera::main() {
    Camera* best = nullptr;
    bool bestTagged = false;
    Engine* e = Engine::currentOrNull();
    RenderSystem* rs = e ? e->findSystem<RenderSystem>() : nullptr;
    if (!rs) return nullptr;
    for (auto& r : rs->cameras()) {
        Camera* c = r.get();
        if (!c || !c->isActiveAndEnabled()) continue;
        bool tagged = c->compareTag("MainCamera");
        if (!best || (tagged && !bestTagged) || (tagged == bestTagged && c->depth < best->depth)) {
            best = c;
            bestTagged = tagged;
        }
    }
    return best;
}

// The smaller ratio wins, so the whole reference area stays visible. At 1600x720 with the
// defaults, width gives 1600 / 1280 = 1.25 and height 720 / 720 = 1, so the scale is 1 and the
// view is 1600 units wide. The floor on the size avoids a division by zero.
float Camera::pixelsPerUnit() const {
    float ortho = orthographicSize > 1e-3f ? orthographicSize : 1e-3f;
    float aspect = referenceResolution.y > 0 ? referenceResolution.x / referenceResolution.y : 16.f / 9.f;
    float sw = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    return std::min(sw / (2 * ortho * aspect), sh / (2 * ortho));
}

Vec2 Camera::viewCenter() const {
    Vec2 p = transform() ? transform()->position().xy() : Vec2{};
    return p + shakeOffset_;
}

Vec2 Camera::viewSize() const {
    float ppu = pixelsPerUnit();
    return {Screen::width() / ppu, Screen::height() / ppu};
}

Vec2 Camera::screenToWorld(Vec2 s) const {
    Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return viewCenter() + (s - half) / pixelsPerUnit();
}

Vec2 Camera::worldToScreen(Vec2 w) const {
    Vec2 half{Screen::width() * 0.5f, Screen::height() * 0.5f};
    return half + (w - viewCenter()) * pixelsPerUnit();
}

// A running shake is compared at its faded strength: 10 over 1 s with 0.4 s left counts as 4, so a
// new 3 is ignored and a new 5 takes over. The negated tests also turn away NaN.
void Camera::shake(float duration, float strength) {
    if (!(duration > 0) || !(strength > 0)) return;
    // A new jolt never weakens one already running.
    if (shakeLeft_ > 0 && shakeStrength_ * (shakeLeft_ / shakeDuration_) > strength) return;
    shakeDuration_ = shakeLeft_ = duration;
    shakeStrength_ = strength;
}

void Camera::lateUpdate() {
    if (shakeLeft_ <= 0) {
        shakeOffset_ = {};
        return;
    }
    shakeLeft_ -= Time::deltaTime();
    if (shakeLeft_ <= 0) {
        shakeLeft_ = 0;
        shakeOffset_ = {};
        return;
    }
    // Xorshift step; the state must not be zero, or it would stay zero. The low 24 bits fit a
    // float exactly and give 0..1 with both ends included.
    auto next = [&] {
        shakeRng_ ^= shakeRng_ << 13;
        shakeRng_ ^= shakeRng_ >> 17;
        shakeRng_ ^= shakeRng_ << 5;
        return (shakeRng_ & 0xffffff) / float(0xffffff);
    };
    float k = shakeLeft_ / shakeDuration_;
    // The square root spreads the points evenly over the disc; a plain random radius would crowd
    // them at the centre.
    float a = next() * 6.2831853f, m = std::sqrt(next());
    shakeOffset_ = Vec2{std::cos(a), std::sin(a)} * (m * shakeStrength_ * k);
}

} // namespace game
