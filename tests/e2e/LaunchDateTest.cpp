// --date: the run's clock starts at a chosen local date, so days can be stepped through.
#include <gtest/gtest.h>

#include "app/LaunchOptions.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/runtime/Runner.h"
#include "platform/time/Time.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

// The program's name comes first, as in a real command line, so the options start at the second
// entry.
app::LaunchRequest parseDate(const std::string& date) {
    return app::parseLaunchOptions({"stickarchers", "--headless", "--date", date});
}

TEST(LaunchDate, ADateIsALocalCalendarMomentOrOneClearRefusal) {
    struct Good {
        const char* text;
        int y, mo, d, h, mi;
    };
    // A date alone means midnight. 2028 is a leap year, so 29 February is valid. Local midnight on
    // 2 January 1970 lies after the epoch in every time zone, while a day earlier it would be
    // negative east of Greenwich.
    for (Good g : {Good{"2027-03-01", 2027, 3, 1, 0, 0}, Good{"2028-02-29T23:59", 2028, 2, 29, 23, 59},
                   Good{"1970-01-02T00:00", 1970, 1, 2, 0, 0}}) {
        SCOPED_TRACE(g.text);
        app::LaunchRequest r = parseDate(g.text);
        // A negative exit code means the run may go ahead; refusals below carry 2.
        ASSERT_LT(r.exitCode, 0) << r.message;
        ASSERT_TRUE(r.opts.startEpoch);
        DateTime t = DateTime::fromEpoch(*r.opts.startEpoch);
        // The moment is turned back into local fields, so the check holds in whichever time zone
        // the tests run.
        EXPECT_EQ((std::array<int, 5>{t.year, t.month, t.day, t.hour, t.minute}), (std::array<int, 5>{g.y, g.mo, g.d, g.h, g.mi}));
    }
    // Some have the wrong shape, such as missing zeros, a space for the T, a trailing Z or
    // full-width digits. Others are well formed but do not exist: 2027 has no 29 February, and
    // hours end at 23.
    for (const char* bad : {"", "2027-3-1", "2027-02-29", "2027-13-01", "2027-00-10", "2027-03-32", "2027-03-01T24:00",
                            "2027-03-01T12:60", "2027-03-01 12:00", "2027-03-01T12", "1969-12-31", "+027-03-01",
                            "2027-03-01T12:00Z", "２０２７-03-01"}) {
        SCOPED_TRACE(bad);
        app::LaunchRequest r = parseDate(bad);
        EXPECT_EQ(r.exitCode, 2);
        EXPECT_NE(r.message.find("--date needs a calendar date"), std::string::npos) << r.message;
    }
    EXPECT_FALSE(app::parseLaunchOptions({"stickarchers", "--headless"}).opts.startEpoch);
}

TEST(LaunchDate, AHeadlessRunsClockStartsAtTheDateAndMovesWithTheFrames) {
    test::TempDir dir;
    RunOptions opts;
    opts.headless = true;
    opts.frames = 150;
    opts.dataDir = dir.path().string();
    opts.startEpoch = DateTime::localEpoch(2030, 6, 15, 23, 59);
    RunHooks hooks;
    hooks.setup = [](Engine& e, const RunOptions&) { e.scenes().registerScene("Alpha", [] { GameObject::createRect("A"); }); };
    std::vector<DateTime> seen;
    hooks.afterFrame = [&](Engine&, int f) {
        // Frames count from 0, so these are the first and last of the 150.
        if (f == 0 || f == 149) seen.push_back(Time::now());
    };
    ASSERT_EQ(runGame(opts, hooks).exitCode, 0);
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].toString(), "2030-06-15 23:59:00");
    // 150 frames at 60 a second make 2.5 seconds, and the text shows whole seconds only, hence
    // :02.
    EXPECT_EQ(seen[1].toString(), "2030-06-15 23:59:02");
}

} // namespace
