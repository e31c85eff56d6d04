#pragma once
#include <array>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

// One reward of a gift tier.
struct GiftReward {
    enum Type { Coins = 1, Health = 2, SuperArrow = 3, Shield = 4, Rainbow = 5, Ruby = 6 };
    int type = Coins;
    int amount = 0;
};

// The online gift's day: seconds of play counted towards ascending milestones, each paying a
// tier of three rewards. The table comes from data/gift.json; the count is "TimeOnline".
class OnlineGift {
public:
    static inline const std::string timeKey = "TimeOnline";
    static constexpr int maxTiers = 5;

    std::vector<int> milestones;
    std::vector<std::array<GiftReward, 3>> tiers; // one per milestone

    static OnlineGift load();
    // A milestone list that is not ascending whole seconds, or tiers that do not match it,
    // give the built-in table (logged); a bad reward field takes its default.
    static OnlineGift parse(const nlohmann::json& j);

    // The milestone being counted towards for a stored count: past every milestone below it,
    // on one it equals. milestones.size() means every gift of the day is taken.
    int milestoneFor(int time) const;

    static int storedTime();
    static void storeTime(int seconds);
    // Pays one reward; coins through `payCoins` when given.
    static void pay(const GiftReward& r, void (*payCoins)(int) = nullptr);
};

} // namespace game
