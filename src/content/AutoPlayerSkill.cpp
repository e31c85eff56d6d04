/*
 * Turns a skill text into the numbers behind the bot's aim and pace, tallies hits and lost health,
 * and prints a match report as one JSON object. Presets and typed numbers both pass through
 * withAim, so their force range follows the aim error. MatchTally works on differences between one
 * step and the last, so its totals build up over repeated calls.
 */
#include "content/AutoPlayerSkill.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "combat/HealthController.h"
#include "combat/StickmanArcherCharacter.h"
#include "content/AutoPlayer.h"
#include "platform/core/GameObject.h"
#include "util/GameLayers.h"

namespace game::content {

BotSkill& BotSkill::withAim(float degrees) {
    // 4 degrees gives a force range of 0.94 to 1.06.
    aimError = degrees;
    forceLow = 1.f - degrees * 0.015f;
    forceHigh = 1.f + degrees * 0.015f;
    return *this;
}

// A reaction of 1.5 s is 90 frames, so 70 to 110; at 0.5 s the lower end would be 10 and is raised
// to 20. gapMax stays at least one above gapMin, so the range is never empty.
int BotSkill::gapMin() const { return std::max(20, int(std::lround(reaction * 60)) - 20); }
int BotSkill::gapMax() const { return std::max(gapMin() + 1, int(std::lround(reaction * 60)) + 20); }

namespace {
bool number(const std::string& text, float lo, float hi, float& out) {
    // strtod reads an empty text as 0 with nothing left over, so without this test "5:1:" would
    // pass with an item chance of 0.
    if (text.empty()) return false;
    char* end = nullptr;
    double v = std::strtod(text.c_str(), &end);
    // The whole text must be consumed, which refuses "2.5x"; `out` is written only on success.
    if (end != text.c_str() + text.size() || !std::isfinite(v) || v < lo || v > hi) return false;
    out = float(v);
    return true;
}
} // namespace

std::optional<BotSkill> parseBotSkill(const std::string& text, std::string& error) {
    // A new player misses by a hand's width, waits long between shots and forgets the items;
    // an expert is nearly exact, quick, and never forgets a heal.
    if (text == "default") return BotSkill{};
    auto preset = [](const char* name, float aim, float reaction, float items) {
        BotSkill s;
        s.name = name;
        s.withAim(aim);
        s.reaction = reaction;
        s.itemUse = items;
        return s;
    };
    if (text == "novice") return preset("novice", 7.f, 2.5f, 0.25f);
    if (text == "casual") return preset("casual", 4.f, 1.9f, 0.6f);
    if (text == "expert") return preset("expert", 0.8f, 1.1f, 1.f);
    BotSkill s;
    // With no first colon, b takes a's npos, so the test on b below covers one or both colons
    // missing. "4:1.9:0.6" gives a = 1 and b = 5.
    const size_t a = text.find(':'), b = a == std::string::npos ? a : text.find(':', a + 1);
    if (b == std::string::npos || text.find(':', b + 1) != std::string::npos ||
        !number(text.substr(0, a), 0, 30, s.aimError) || !number(text.substr(a + 1, b - a - 1), 0.3f, 10, s.reaction) ||
        !number(text.substr(b + 1), 0, 1, s.itemUse)) {
        error = fmt::format("--bot-skill needs novice, casual, expert or AIM:REACTION:ITEMS, that is degrees 0-30, "
                            "seconds 0.3-10, chance 0-1 (got '{}')", text);
        return std::nullopt;
    }
    s.name = text;
    // number() wrote only aimError; the force range still holds its defaults until this call.
    s.withAim(s.aimError);
    return s;
}

void MatchTally::step(StickmanArcherCharacter* me) {
    if (HealthController* h = me ? me->health.get() : nullptr) {
        // -1 marks that no health has been seen yet. Going 100, 70, 90, 60 adds 30 and 30: the
        // heal only moves the baseline up.
        if (lastHealth_ >= 0 && h->currentHealth < lastHealth_) damageTaken += lastHealth_ - h->currentHealth;
        lastHealth_ = h->currentHealth;
    }
    // The other side's figures carry their hits; one that left takes its count along, so only
    // rises are added.
    int now = 0;
    for (auto* c : GameObject::findObjectsOfType<StickmanArcherCharacter>())
        if (c->gameObject()->layer() == GameLayers::StickmanB) now += c->hitsTaken;
    if (now > lastHitsTaken_) hits += now - lastHitsTaken_;
    // Stored even when the sum falls: from 3 + 2, losing the figure with 3 leaves 2, and the next
    // hit makes 3 and adds 1.
    lastHitsTaken_ = now;
}

std::string AutoPlayer::resultJson(uint64_t seed) const {
    const Report& r = report_;
    // Doubled braces are fmt's escape for literal ones, and the arguments must keep the order of
    // the placeholders.
    return fmt::format(R"({{"level":{},"seed":{},"skill":"{}","archer":{},"upgrade":{},"result":"{}","won":{},)"
                       R"("seconds":{:.2f},"shots":{},"hits":{},"headShots":{},"damageTaken":{:.1f},"coins":{},)"
                       R"("score":{},"kills":{}}})",
                       r.level, seed, skill.name, r.archer, r.archerLevel, r.result, r.result == "won" ? "true" : "false",
                       r.seconds, r.shots, r.hits, r.headShots, r.damageTaken, r.coins, r.score, r.kills);
}

} // namespace game::content
