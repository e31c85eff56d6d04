#pragma once
#include "platform/core/Component.h"
#include "platform/physics/ContactListener.h"
#include "platform/core/Ref.h"

namespace game {

class GameObject;

// Blood when a limb hits something hard enough.
class LimbImpactBlood : public Component, public ContactListener {
    GAME_COMPONENT(LimbImpactBlood)
public:
    float minimumDamage = 200;
    float maximumDamage = 800;
    float maximumRateOverTime = 30;
    float duration = 0.3f;
    Ref<GameObject> blood;

    // How hard a limb met another body.
    static float impact(float sharpness, float m1, float m2, float relativeSpeed);

    void awake() override;
    void onCollisionEnter2D(const Collision2D& c) override;
};

} // namespace game
