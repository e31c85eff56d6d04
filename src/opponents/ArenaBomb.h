#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/events/Event.h"
#include "platform/physics/ContactListener.h"

namespace game {

class AudioClip;
class AudioSource;
class CircleCollider2D;
class Collider2D;
class GameObject;

// A bomb that explodes at its first solid contact and kills every character inside its blast
// circle; a boss dies at once too. An arena bomb nobody sets off goes out after `lifeTime`.
class ArenaBomb : public Component, public ContactListener {
    GAME_COMPONENT(ArenaBomb)
public:
    bool exploded = false;
    std::vector<std::string> ignoreTags;
    std::shared_ptr<AudioClip> freeExplode, damageExplode;
    Ref<AudioSource> audioSource;
    Event<> onExplode;
    Ref<CircleCollider2D> affectArea;
    float lifeTime = -1; // negative: it waits for ever


    void onBlastContact(GameObject* obj, Collider2D* coll);
    // Returns whether a character was caught.
    bool calculateExplosion(Collider2D* collider);
    // The blast circle in world space.
    Vec2 blastCentre() const;
    float blastRadius() const;

    void awake() override;
    void start() override;
    void onCollisionEnter2D(const Collision2D& c) override;
    void onTriggerEnter2D(Collider2D* other) override;
};

} // namespace game
