#include "support/ContentFixture.h"

#include "content/Content.h"
#include "platform/core/Screen.h"
#include "platform/runtime/Runner.h"
#include "platform/storage/PreferenceStore.h"
#include "platform/time/Time.h"
#include "progression/DailyBonus.h"

namespace game::test {

void installGameContent(Engine& engine) {
    Screen::set(1280, 720, 160);
    content::install(engine, RunOptions{});
    // The day's bonus is already taken, so a test of another screen meets the menu as a player
    // back later that day does; the daily rewards' own tests clear it.
    const DateTime now = Time::now();
    Prefs::setString(DailyBonus::key, BonusRecord{now.day, now.month, now.year, 0}.text());
}

} // namespace game::test
