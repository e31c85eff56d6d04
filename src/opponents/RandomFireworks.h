#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class AudioSource;
class ParticleSystem;
class RectTransform;

// Fireworks at random points of its area, one burst every period.
class RandomFireworks : public Component {
    GAME_COMPONENT(RandomFireworks)
public:
    Ref<RectTransform> rectTransform;
    std::vector<Ref<ParticleSystem>> particles;
    float periodMin = 1, periodMax = 1;
    Ref<AudioSource> audioSource;

    void generateParticle(float delay);
    void generateParticle();
    void start() override;
};

} // namespace game
