/*
 * Keeps a chain of one-off bursts going: start() collects the child particle systems as templates,
 * and generateParticle() copies one, plays it with the sound and books the next call. The chain
 * lives only by that last booking, so no path through generateParticle() may return before it.
 */
#include "opponents/RandomFireworks.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/RectTransform.h"
#include "platform/math/Random.h"
#include "platform/render/ParticleSystem.h"

namespace game {

void RandomFireworks::start() {
    if (!rectTransform) rectTransform = gameObject()->rectTransform();
    auto* src = gameObject()->addComponent<AudioSource>();
    src->clip = AudioClip::get("FireWork");
    src->volume = 1;
    src->playOnAwake = false;
    audioSource = src;
    particles.clear();
    // Inactive children count too; the object's own system is left out. The list is taken once, so
    // the copies made later never become templates.
    for (ParticleSystem* p : gameObject()->getComponentsInChildren<ParticleSystem>(true))
        if (p->gameObject() != gameObject()) particles.push_back(p);
    generateParticle(Random::global().range(0.f, periodMax));
}

void RandomFireworks::generateParticle(float delay) {
    invoke("generateParticle", delay, [this] { generateParticle(); });
}

void RandomFireworks::generateParticle() {
    RectTransform* area = rectTransform.get();
    if (!particles.empty() && area) {
        ParticleSystem* p = particles[size_t(Random::global().range(0, int(particles.size())))].get();
        if (p) {
            GameObject* copy = instantiate(p->gameObject(), area->gameObject(), false);
            Rect r = area->rect();
            float t = Random::global().range(0.f, 1.f); // one fraction for both: the area's diagonal
            copy->transform()->setLocalPosition({r.x + r.width * t, r.y + r.height * t, 0});
            copy->setActive(true);
            if (auto* ps = copy->getComponent<ParticleSystem>()) ps->play();
            if (AudioSource* s = audioSource.get()) s->play();
            // Each copy goes after 2 seconds, so bursts do not pile up under the area.
            destroy(copy, 2);
        }
    }
    generateParticle(Random::global().range(periodMin, periodMax));
}

} // namespace game
