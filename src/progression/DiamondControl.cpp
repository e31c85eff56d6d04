#include "progression/DiamondControl.h"

#include <string>

#include "platform/core/EngineStatics.h"
#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/GamePref.h"

namespace game {

Ref<DiamondControl> DiamondControl::Diamond;
namespace {
[[maybe_unused]] const bool diamondReset = resetWithEngine(DiamondControl::Diamond);
} // namespace

void DiamondControl::awake() {
    if (Diamond && Diamond.get() != this) destroy(Diamond.get());
    Diamond = this;
    // Loaded here as well as in start: a reward paid between the two must add to the stored
    // rubies, not to 0.
    IndexDiamond = Prefs::getInt(diamondKey, 0);
    // And the count-up starts from there, not from 0.
    DiamondBandau = IndexDiamond;
}

void DiamondControl::start() {
    IndexDiamond = Prefs::getInt(diamondKey, 0);
    show(IndexDiamond);
    DiamondBandau = IndexDiamond;
}

void DiamondControl::onDestroy() {
    if (Diamond.get() == this) Diamond.reset();
}

void DiamondControl::show(int value) {
    if (LabelDiamond) LabelDiamond->text = std::to_string(value);
}

void DiamondControl::AddDiamond(int diamond, float duration) {
    IndexDiamond = saturatingAdd(IndexDiamond, diamond);
    Prefs::setInt(diamondKey, IndexDiamond);
    // Rubies are the scarce currency; a crash right after a reward must not take it back, and a
    // save costs a few microseconds.
    Prefs::save();
    // A count-up still running would go on writing its older total over this one.
    if (countUp_) stopRoutine(countUp_);
    if (isActiveAndEnabled())
        countUp_ = startRoutine(CoundownDiamond(DiamondBandau, IndexDiamond, duration));
    else
        show(IndexDiamond);
    DiamondBandau = IndexDiamond;
}

// Runs on real time so the counter settles even while the game is paused.
Routine DiamondControl::CoundownDiamond(int from, int to, float time) {
    const double t0 = Time::realtimeSinceStartup();
    int shown = from;
    if (!(time > 0)) shown = to; // a zero duration just shows the total
    for (int pass = 0; pass < 100; ++pass) {
        if (Time::realtimeSinceStartup() - t0 < time) {
            co_await WaitForSecondsRealtime(time / 100.f);
            const double f = mathf::clamp((Time::realtimeSinceStartup() - t0) / time, 0.0, 1.0);
            shown = mathf::truncToInt(from + (static_cast<double>(to) - from) * f);
        }
        show(shown);
    }
}

} // namespace game
