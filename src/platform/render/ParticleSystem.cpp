/*
 * Runs a sprite particle emitter and draws its live particles as one mesh. Each update goes
 * through simulate, which first ages, moves and removes particles, then emits the bursts and
 * steady flow due in that step, so new particles start unmoved at age 0. A one-shot system that
 * reaches its end stops emitting but counts as playing until a later step finds no particles left.
 */
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Engine.h"
#include "platform/core/Transform.h"
#include "platform/math/Mathf.h"
#include "platform/math/Random.h"
#include "platform/render/RenderDevice.h"
#include "platform/time/Time.h"

namespace game {

void ParticleSystem::awake() {
    Graphic::awake();
    rng_ = seed != 0 ? seed : static_cast<uint32_t>(Random::global().range(1, 0x7fffffff));
    // The generator in rand01 would return zero for ever from a zero state.
    if (rng_ == 0) rng_ = 0x1234567u;
}

// At start rather than awake: systems built in code set their fields after addComponent.
void ParticleSystem::start() {
    // everPlayed_ keeps a system that code played and stopped before its first frame from starting
    // again here.
    if (playOnAwake && !playing_ && !everPlayed_) play();
}

// Xorshift step; the low 24 bits fit a float exactly, and both 0 and 1 can come out.
float ParticleSystem::rand01() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    return (rng_ & 0xffffff) / float(0xffffff);
}

void ParticleSystem::play() {
    // Does nothing while still emitting, but a system that is only fading out starts a new cycle
    // and keeps its live particles.
    if (playing_ && !stopped_) return;
    everPlayed_ = true;
    playing_ = true;
    stopped_ = false;
    time_ = 0;
    emitAccum_ = 0;
    nextBurst_ = 0;
    // simulate walks the bursts with a single index, so they must be in time order; bursts changed
    // during play are not sorted again until the next start.
    std::stable_sort(bursts.begin(), bursts.end(), [](const ParticleBurst& a, const ParticleBurst& b) { return a.time < b.time; });
    // Bursts at time zero go out at once, so play() followed by a draw already shows them.
    simulate(0);
}

void ParticleSystem::stop(bool clearParticles) {
    playing_ = false;
    stopped_ = true;
    if (clearParticles) particles_.clear();
}

void ParticleSystem::clear() { particles_.clear(); }

void ParticleSystem::emit(int count) {
    // Only the free slots are tried: a burst asked for in the millions costs no more than a full one.
    const int free = std::max(0, maxParticles) - static_cast<int>(particles_.size());
    count = std::min(count, free);
    for (int i = 0; i < count; ++i) spawnOne();
}

void ParticleSystem::spawnOne() {
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    // Draws a random number even when min equals max. With a fixed seed, adding or reordering
    // draws in this method changes every particle that follows.
    auto pick = [&](const MinMax& m) { return m.min + (m.max - m.min) * rand01(); };
    Particle p;
    float spread = (rand01() - 0.5f) * coneAngle;
    // 90 degrees is straight up; a cone of 30 with no tilt gives angles from 75 to 105.
    float baseDeg = 90.f + tilt + spread;
    Vec2 localDir{std::cos(baseDeg * mathf::Deg2Rad), std::sin(baseDeg * mathf::Deg2Rad)};
    Vec2 offset{};
    if (shapeRadius > 0) {
        // The square root spreads points evenly over the disc: half the radius holds a quarter of
        // the area, so a draw of 0.25 must land there.
        float a = rand01() * 6.2831853f, r = std::sqrt(rand01()) * shapeRadius;
        offset = {std::cos(a) * r, std::sin(a) * r};
    }
    float speed = pick(startSpeed);
    Transform* t = transform();
    if (simulateLocal || !t) {
        p.pos = offset;
        p.vel = localDir * speed;
    } else {
        p.pos = t->transformPoint(Vec3{offset, 0}).xy();
        p.vel = t->transformDirection(localDir) * speed;
    }
    p.age = 0;
    // The floor keeps the division by life in draw valid.
    p.life = std::max(0.01f, pick(startLifetime));
    p.size = pick(startSize);
    p.rot = pick(startRotation);
    p.angVel = pick(angularVelocity);
    p.color = Color::lerp(startColor, startColor2, rand01());
    particles_.push_back(p);
}

void ParticleSystem::update() { simulate(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime()); }

void ParticleSystem::simulate(float dt) {
    // Written this way round so that NaN also becomes 0.
    if (!(dt >= 0)) dt = 0;
    // Age and move what is alive.
    size_t w = 0;
    // Survivors are packed towards the front in their old order, which is also the order draw lays
    // them down in.
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.life) continue;
        p.vel.y -= gravity * dt;
        // Clamped so that a long step stops a particle instead of reversing it.
        if (drag > 0) p.vel *= std::max(0.f, 1.f - drag * dt);
        p.pos += p.vel * dt;
        p.rot += p.angVel * dt;
        particles_[w++] = p;
    }
    particles_.resize(w);
    if (!playing_ || stopped_) {
        if (stopped_ && particles_.empty()) playing_ = false;
        return;
    }
    // The lower limit guarantees that each wrap below uses up some time.
    float dur = duration > 0.01f ? duration : 0.01f;
    float before = time_;
    time_ += dt;
    // Bursts due in this step, over as many cycle wraps as the step covers.
    while (true) {
        // With a looping duration of 1, a step from 0.9 to 1.2 first emits bursts after 0.9 up to
        // 1, then wraps and emits those from 0 to 0.2.
        float end = std::min(time_, dur);
        while (nextBurst_ < bursts.size() && bursts[nextBurst_].time <= end &&
               (bursts[nextBurst_].time > before || (before == 0 && bursts[nextBurst_].time == 0))) {
            emit(bursts[nextBurst_].count);
            ++nextBurst_;
        }
        if (time_ < dur) break;
        if (!loop) {
            stopped_ = true;
            time_ = dur;
            break;
        }
        time_ -= dur;
        before = 0;
        nextBurst_ = 0;
        if (time_ <= 0) break;
    }
    if (emissionRate > 0 && !stopped_) {
        // The fraction carries over: at 10 per second and steps of 0.016 the seventh step reaches
        // 1.12, emits one and keeps 0.12. Particles refused by a full system are not owed later.
        emitAccum_ += emissionRate * dt;
        int n = static_cast<int>(emitAccum_);
        emitAccum_ -= n;
        emit(n);
    }
}

void ParticleSystem::draw(Painter& p) {
    if (particles_.empty() || !sprite.valid()) return;
    // These positions are already in world space, so the object's own transform must not be
    // applied again.
    if (!simulateLocal) p.local = p.worldToDevice();
    std::vector<Vec2> pts;
    std::vector<Vec2> uvs;
    std::vector<Color> cols;
    std::vector<int> idx;
    pts.reserve(particles_.size() * 4);
    bool sizeCurve = !sizeOverLifetime.keys().empty();
    for (const Particle& q : particles_) {
        float t = q.age / q.life;
        float s = q.size * (sizeCurve ? sizeOverLifetime.evaluate(t) : 1.f) * 0.5f;
        if (s <= 0) continue;
        Color c = q.color * colorOverLifetime.evaluate(t) * color;
        // cs and sn include the half size, so the corners below are the rotated points of a
        // square: size 20 unrotated reaches 10 units each way.
        float a = q.rot * mathf::Deg2Rad, cs = std::cos(a) * s, sn = std::sin(a) * s;
        int b = static_cast<int>(pts.size());
        pts.push_back(q.pos + Vec2{-cs + sn, -sn - cs});
        pts.push_back(q.pos + Vec2{-cs - sn, -sn + cs});
        pts.push_back(q.pos + Vec2{cs - sn, sn + cs});
        pts.push_back(q.pos + Vec2{cs + sn, sn - cs});
        uvs.insert(uvs.end(), {{0, 0}, {0, 1}, {1, 1}, {1, 0}});
        cols.insert(cols.end(), {c, c, c, c});
        idx.insert(idx.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    p.mesh(sprite.id(), pts, uvs, cols, idx);
}

} // namespace game
