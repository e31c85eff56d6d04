#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace game {

class Text;

// A whole number on a label that counts to each new value instead of jumping. It runs on real
// time, so a counter under a paused match still settles. A new target takes over from the number
// shown at that moment, so overlapping counts never run backwards past what the player saw.
class CountUpLabel : public Component {
    GAME_COMPONENT(CountUpLabel)
public:
    Ref<Text> label;
    bool thousandsSeparators = false; // "12,345" rather than "12345"

    // At once; ends a running count.
    void show(int value);
    // From the number shown now to `value` over `seconds`, starting after `delay`. A count
    // already heading to `value` goes on as it is; a label that is not active shows it at once.
    void countTo(int value, float seconds, float delay = 0);
    int shown() const { return shown_; }
    int target() const { return to_; }
    bool counting() const { return counting_; }

    void update() override;
    // A label hidden mid-count shows its target when it comes back.
    void onDisable() override;

private:
    void write(int value);
    int shown_ = 0, from_ = 0, to_ = 0;
    double startAt_ = 0;
    float seconds_ = 0;
    bool counting_ = false;
};

} // namespace game
