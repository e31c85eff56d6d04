/*
 * Fires 1500 random operations at the ad bridge for each of four seeds, plays out whatever advert
 * is left, then checks the totals. Every show request owns a counter record that its callback
 * increments, so a missing or repeated callback is charged to the request it belongs to. One
 * generator chooses both the operations and their arguments, so adding or reordering a draw
 * changes the whole run for every seed.
 */
#include <memory>
#include <random>

#include "ServicesFixture.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Application.h"

namespace game::test {
namespace {

// Long random runs of loads, no-fills, failures, slow loads, shows, closes and pauses: every
// interstitial request ends in exactly one close, every rewarded one pays at most once and
// only when an advert's countdown completed, and the game is never left held.
TEST_F(ServicesTest, RandomSequencesKeepTheCallbackPromises) {
    const char* placements[] = {"nextlevel", "replay", "backtohome", "playnormal", "shopbacktohome"};
    const char* rewards[] = {"x2coinrecieve", "revival_reward", "spin_reward", "gift_reward"};
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        relaunch(false);
        // The log counts at the end are compared with this seed's requests alone, so lines from
        // the previous seed must go first.
        log.clear();
        boot();
        // relaunch(false) brings in an empty store, so the level has to be saved again for each
        // seed.
        setLevel(4);
        std::mt19937 rng(seed);
        // Gives 0 to n - 1. The standard fixes the output of mt19937, so a failing seed fails the
        // same way on other platforms.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        struct Request {
            bool rewarded = false;
            int closes = 0, pays = 0;
        };
        // The callbacks keep raw pointers to the records. Holding each in a unique_ptr keeps its
        // address stable while the vector grows.
        std::vector<std::unique_ptr<Request>> requests;
        int unanswered = 0; // interstitials neither closed at once nor with an advert up
        for (int i = 0; i < 1500; ++i) {
            LocalAdSettings& s = network().settings();
            // Cases 0 and 1 both ask for an interstitial, so about 1500 * 2 / 13 = 230 are
            // expected, well above the 100 required below.
            switch (pick(13)) {
            case 0:
            case 1: {
                if (pick(2)) bridge().lastTimeShowAd = -1000; // let the spacing pass
                auto& r = requests.emplace_back(std::make_unique<Request>());
                Request* raw = r.get();
                bridge().ShowInterstitial(placements[pick(5)], [raw] { ++raw->closes; }, false);
                if (raw->closes == 0 && !network().showing()) ++unanswered;
                break;
            }
            case 2: {
                auto& r = requests.emplace_back(std::make_unique<Request>());
                r->rewarded = true;
                Request* raw = r.get();
                bridge().ShowRewarded(rewards[pick(4)], [raw] { ++raw->pays; });
                break;
            }
            case 3: s.fillRate = std::array{0.f, 0.5f, 1.f}[static_cast<size_t>(pick(3))]; break;
            case 4: s.failRate = pick(2) ? 0.3f : 0.f; break;
            case 5: s.offline = pick(4) == 0; break;
            case 6: s.latency = std::array{0.f, 0.5f, 3.f, 12.f}[static_cast<size_t>(pick(4))]; break;
            case 7: network().pressClose(); break;
            case 8: network().finishCountdown(); break;
            case 9:
                // The pause is undone within the same step, so the run cannot end paused.
                Application::postPause(true);
                tick(1 + pick(3));
                Application::postPause(false);
                break;
            case 10: network().pressAdvert(); break;
            default: tick(1 + pick(8)); break;
            }
        }
        // Closing one advert may let another appear, hence the loop. The limit of 20 turns an
        // endless chain into a failed check instead of a hang.
        for (int i = 0; i < 20 && network().showing(); ++i) watchAdvertToTheEnd();
        tick(8);
        EXPECT_FALSE(network().showing());
        EXPECT_EQ(unanswered, 0);
        int interstitials = 0, rewarded = 0, paid = 0, badCloses = 0, badPays = 0;
        for (const auto& r : requests) {
            if (r->rewarded) {
                ++rewarded;
                paid += r->pays;
                badPays += r->pays > 1;
            } else {
                ++interstitials;
                badCloses += r->closes != 1;
            }
        }
        EXPECT_EQ(badCloses, 0) << "of " << interstitials << " interstitial requests";
        EXPECT_EQ(badPays, 0) << "of " << rewarded << " rewarded requests";
        // Ties each payment to a logged completion: a reward paid without one, or a completion
        // that paid nobody, makes the totals differ.
        EXPECT_EQ(static_cast<size_t>(paid), log.count("LogAdsEvent: ads_reward_complete"));
        EXPECT_GT(interstitials, 100);
        EXPECT_GT(log.count("Interstitial revenue paid"), 0u) << "some adverts were really shown";
        EXPECT_FLOAT_EQ(Time::timeScale(), 1.f);
        EXPECT_FALSE(engine->system<AudioSystem>().held());
        EXPECT_FALSE(bridge().resumeFromAds);
    }
}

} // namespace
} // namespace game::test
