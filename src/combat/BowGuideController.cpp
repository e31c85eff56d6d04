/*
 * Lays out a launch path as a row of dots. preview() has makeDots() bring the row up to dotCount,
 * then places each dot along the curve and sizes and tints it by its place in the row. Past level
 * one, the spacing is cut in onEnable() and the count on the first makeDots().
 */
#include "combat/BowGuideController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphic.h"
#include "progression/PlayerLevel.h"
#include "progression/TutorialProgress.h"

namespace game {

void BowGuideController::onEnable() {
    // After the first level the preview is a third as long.
    if (distanceAdjusted_) return;
    // Without the flag a second enable would divide again, from 5 to 1.67 to 0.56.
    distanceAdjusted_ = true;
    if (PlayerLevel::get() > 1) dotSpacing /= 3;
}

void BowGuideController::makeDots() {
    if (!countAdjusted_) {
        countAdjusted_ = true;
        if (PlayerLevel::get() > 1) dotCount = dotCount / 3;
    }
    size_t live = 0;
    for (auto& d : _dots)
        if (d) ++live;
    // A dot destroyed elsewhere leaves an empty reference, which makes the counts differ and
    // rebuilds the whole row.
    if (live == size_t(std::max(dotCount, 0)) && live == _dots.size()) return;
    for (auto& d : _dots)
        if (Transform* t = d.get()) destroy(t->gameObject());
    _dots.clear();
    GameObject* prefab = dotPrefab.get();
    if (!prefab) return;
    for (int k = 0; k < dotCount; ++k) {
        GameObject* dot = instantiate(prefab, gameObject(), false);
        dot->setActive(true);
        _dots.emplace_back(dot->transform());
    }
}

void BowGuideController::preview(Vec2 v, Vec2 a, Color color) {
    makeDots();
    gameObject()->setActive(true);
    int n = int(_dots.size());
    if (n == 0) return;
    const TutorialStep step = TutorialProgress::step();
    float big = (step < TutorialStep::ShieldEnemy || step == TutorialStep::Bomber) ? 3.f : 1.f;
    Vec3 origin = transform()->position();
    for (int k = 0; k < n; ++k) {
        Transform* d = _dots[size_t(k)].get();
        if (!d) continue;
        // The row ends at half of previewTime: with 12 dots and 1 second, k = 11 gives t = 0.5.
        float t = dotCount > 1 ? previewTime / float(dotCount - 1) * float(k) * 0.5f : 0.f;
        Vec2 off = (v * t + t * (a * t) / (8.5f / dotSpacing)) / (5.f / dotSpacing);
        d->setPosition({origin.x + off.x, origin.y + off.y, origin.z});
        float u = n > 1 ? float(k) / float(n - 1) : 0.f;
        float s = scaleCurve.evaluate(u) * big;
        d->setLocalScale({s, s, s});
        if (Graphic* g = d->gameObject()->getComponent<Graphic>()) {
            Color c = color;
            c.a *= colorCurve.evaluate(u);
            g->color = c;
        }
    }
}

void BowGuideController::hide() { gameObject()->setActive(false); }

} // namespace game
