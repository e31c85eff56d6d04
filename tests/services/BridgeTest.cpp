#include "ServicesFixture.h"

namespace game::test {
namespace {

TEST_F(ServicesTest, InterstitialShowsFullScreenAndClosesOnce) {
    boot();
    setLevel(5);
    seconds(1.2);
    ASSERT_TRUE(mediation().IsInterstitialAvailable());
    int closes = 0;
    bridge().ShowInterstitial("nextlevel", [&] { ++closes; }, false);
    step();
    ASSERT_NE(network().screen(), nullptr);
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(bridge().resumeFromAds);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.f);
    network().pressClose(); // before the countdown ends there is no close
    step();
    EXPECT_EQ(closes, 0);
    seconds(5.1);
    ASSERT_TRUE(network().screen()->closeShown());
    network().pressClose();
    step(3);
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(network().screen(), nullptr);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
    EXPECT_FALSE(bridge().resumeFromAds);
}

} // namespace
} // namespace game::test
