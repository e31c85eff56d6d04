/*
 * Keeps one process-wide table of sound recipes and one of aliases, both searched linearly by
 * text. Adding entries validates them, then inserts or overwrites by name, and tells AudioClip
 * only when something really changed. Lookups keep the two tables apart: a caller turns an alias
 * into a sound name first, then finds or synthesizes that name.
 */
#include "platform/audio/SoundBank.h"

#include <algorithm>
#include <deque>

#include "platform/audio/AudioClip.h"
#include "platform/log/Log.h"

namespace game {

namespace {

struct Bank {
    std::deque<SoundEntry> sounds; // a deque so find() stays valid while others are added
    std::vector<SoundAlias> aliases;
};

Bank& bank() {
    static Bank b;
    return b;
}

// Compares everything but the name, which the caller has already matched. Descriptions compare by
// text, since equal strings may have different addresses.
bool sameRecipe(const SoundEntry& a, const SoundEntry& b) {
    return a.make == b.make && a.loop == b.loop && a.music == b.music && a.sampleCount == b.sampleCount &&
           std::string_view(a.what) == b.what;
}

} // namespace

void SoundBank::add(std::span<const SoundEntry> entries) {
    auto& b = bank();
    bool added = false;
    for (SoundEntry e : entries) {
        if (!e.name || !*e.name || !e.make) {
            Log::error("A sound without a name or a recipe was not added to the bank");
            continue;
        }
        // sameRecipe builds a string_view from this, which must not be null; e is a copy, so the
        // caller's entry stays untouched.
        if (!e.what) e.what = "";
        auto it = std::find_if(b.sounds.begin(), b.sounds.end(),
                               [&](const SoundEntry& s) { return std::string_view(s.name) == e.name; });
        if (it == b.sounds.end()) {
            b.sounds.push_back(e);
            added = true;
        } else if (!sameRecipe(*it, e)) {
            *it = e;
            AudioClip::bankChanged(e.name);
        }
    }
    // New names share one nameless notice after the whole batch, while a replaced recipe is
    // announced by name at once.
    if (added) AudioClip::bankChanged({});
}

void SoundBank::addAliases(std::span<const SoundAlias> aliases) {
    auto& b = bank();
    for (const SoundAlias& alias : aliases) {
        const char* from = alias.first;
        const char* to = alias.second;
        if (!from || !to || !*from || !*to) {
            Log::error("A sound alias without both names was not added to the bank");
            continue;
        }
        auto it = std::find_if(b.aliases.begin(), b.aliases.end(),
                               [&](const SoundAlias& a) { return std::string_view(a.first) == from; });
        // With {a, b} stored, adding {a, b} again stops here; {a, c} retargets a and sends a
        // notice.
        if (it != b.aliases.end() && std::string_view(it->second) == to) continue;
        if (it == b.aliases.end())
            b.aliases.emplace_back(from, to);
        else
            it->second = to;
        AudioClip::bankChanged(from);
    }
}

std::vector<SoundEntry> SoundBank::sounds() { return {bank().sounds.begin(), bank().sounds.end()}; }

std::vector<SoundAlias> SoundBank::aliases() { return bank().aliases; }

const SoundEntry* SoundBank::find(std::string_view name) {
    for (const SoundEntry& s : bank().sounds)
        if (name == s.name) return &s;
    return nullptr;
}

// An unmatched name comes back as the caller's own view, so it lives only as long as the caller's
// text.
std::string_view SoundBank::resolveAlias(std::string_view name) {
    for (const auto& [from, to] : bank().aliases)
        if (name == from) return to;
    return name;
}

// Runs the recipe anew on each call and doesn't follow aliases.
std::optional<std::vector<float>> SoundBank::synthesize(std::string_view name) {
    const SoundEntry* entry = find(name);
    if (!entry) return std::nullopt;
    return entry->make();
}

} // namespace game
