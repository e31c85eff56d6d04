#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Curve.h"
#include "platform/render/Gradient.h"
#include "platform/render/Graphic.h"
#include "platform/render/Sprite.h"

namespace game {

// A value picked uniformly between min and max for each particle.
struct MinMax {
    float min = 0, max = 0;
    MinMax() = default;
    MinMax(float v) : min(v), max(v) {}
    MinMax(float a, float b) : min(a), max(b) {}
};

struct ParticleBurst {
    float time = 0; // seconds into the cycle
    int count = 10;
};

// Sprite particles. Emits along the object's up direction rotated by tilt, spread over
// coneAngle; positions live in world space unless simulateLocal.
class ParticleSystem : public Graphic {
    GAME_COMPONENT(ParticleSystem)
public:
    ParticleSystem() { raycastTarget = false; }
    SpriteHandle sprite = "Particle";
    float duration = 1;        // one cycle in seconds
    bool loop = true;
    bool playOnAwake = true; // starts on its first frame unless played before
    MinMax startLifetime{0.8f, 1.2f};
    MinMax startSpeed{150, 250}; // units per second
    MinMax startSize{16, 24};    // units
    MinMax startRotation{0, 0};  // degrees
    MinMax angularVelocity{0, 0};
    Color startColor = Color::white();
    Color startColor2 = Color::white(); // each particle picks between the two
    float gravity = 0;          // units/s^2 pulling down (world -y)
    float drag = 0;             // fraction of speed lost per second
    float emissionRate = 10;    // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float tilt = 0;             // degrees, turns the emission direction
    float coneAngle = 30;       // full spread in degrees
    float shapeRadius = 0;      // emit from a disc of this radius
    Curve sizeOverLifetime;     // multiplier over 0..1 of life (no keys: 1)
    Gradient colorOverLifetime; // multiplier (no keys: white)
    bool simulateLocal = false;
    bool ignoreTimeScale = false;
    int maxParticles = 500;
    uint32_t seed = 0;          // 0: a seed from the engine's random source

    void play();
    // Stops emitting; live particles fade out unless clear is set.
    void stop(bool clearParticles = false);
    void clear();
    void emit(int count);
    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return playing_ && !stopped_; }
    // Alive: playing or still has particles.
    bool isAlive() const { return playing_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float cycleTime() const { return time_; }

    void awake() override;
    void start() override;
    void update() override;
    void draw(Painter& p) override;
    // Advances by dt seconds (the update does this with the frame's delta).
    void simulate(float dt);

private:
    struct Particle {
        Vec2 pos, vel;
        float age, life, size, rot, angVel;
        Color color;
    };
    float rand01();
    void spawnOne();
    std::vector<Particle> particles_;
    bool playing_ = false, stopped_ = false, everPlayed_ = false;
    float time_ = 0, emitAccum_ = 0;
    size_t nextBurst_ = 0;
    uint32_t rng_ = 0;
};

} // namespace game
