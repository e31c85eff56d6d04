#pragma once
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

class Random;

// One prize slot of the lucky spin's ring.
struct SpinSlot {
    enum Type { Ruby = 1, Coins = 2, Shield = 3, Health = 4, SuperArrow = 5, Rainbow = 6 };
    int weight = 0; // chance in points of the ring's total
    int type = Coins;
    int amount = 0;
};

// The lucky spin's ring, price and tickets. The ring comes from data/spin.json.
class SpinWheel {
public:
    static inline const std::string ticketKey = "Ticket";
    static constexpr int defaultPrice = 2500;

    std::vector<SpinSlot> slots;
    int price = defaultPrice;

    // The shipped ring; a missing or broken file gives the built-in one (logged).
    static SpinWheel load();
    // Bad fields are logged and take their default; a slot that pays nothing is dropped.
    static SpinWheel parse(const nlohmann::json& j);

    int totalWeight() const;
    // The slot a draw `a` in 1..totalWeight() lands on: slot i owns the `weight` values after
    // the weights before it, so every slot wins exactly its share. -1 for an empty ring.
    int slotFor(int a) const;
    int draw(Random& rng) const;
    // The order the lights run in: 0..n-1 shuffled once.
    static std::vector<int> lightingOrder(int n, Random& rng);

    static int tickets();
    static void setTickets(int count);
    // Pays a slot to the wallet or the inventory; coins through `payCoins` when given.
    static void pay(const SpinSlot& slot, void (*payCoins)(int) = nullptr);
};

} // namespace game
