/*
 * Checks which sounds the menu asks for and which player they come from. The fixture registers two
 * named sounds and swaps the audio backend for one that writes each started clip's name into a
 * list, which both of them hold. A wallet change, the language button or a tap on the loading
 * overlay goes to the newest MusicToggle, on to its AudioSource and ends in that list. The sounds
 * and the backend must be in place before a test triggers anything, which the fixture's
 * constructor takes care of.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/MainMenuController.h"
#include "menus/MusicToggle.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "services/LoadingOverlay.h"
#include "support/TestSupport.h"
#include "progression/Wallet.h"

using namespace game;

namespace {

// Gives the clips real samples: a half-amplitude sine that advances 0.2 radians a sample, so one
// cycle takes about 31 of the 2205 samples.
std::vector<float> blip() {
    std::vector<float> v(2205);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.5f * std::sin(static_cast<float>(i) * 0.2f);
    return v;
}

// Remembers the names of the clips the audio system started.
class ClipNames final : public AudioBackend {
public:
    // The list is held jointly, so a test can read it although the backend itself now belongs to
    // the audio system.
    explicit ClipNames(std::shared_ptr<std::vector<std::string>> out) : played(std::move(out)) {}
    const char* name() const override { return "clip names"; }
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float, bool) override {
        played->push_back(clip->name);
        // The size is taken after the name is added, so the ids start at 1 and no two are alike.
        return played->size();
    }
    // Stopping and volume changes leave the list alone; it is a history of starts, not of what is
    // sounding now.
    void stop(VoiceId) override {}
    void setVolume(VoiceId, float) override {}
    void stopAll() override {}
    std::shared_ptr<std::vector<std::string>> played;
};

class MenuSoundTest : public test::FreshStoreTest {
protected:
    MenuSoundTest() {
        // Stand-ins for the game's sounds: only the names matter here.
        static const std::array<SoundEntry, 2> sounds{{
            {"Coin", "test blip", false, false, blip},
            {"Click", "test blip", false, false, blip},
        }};
        // The array is static, so its entries stay valid for the whole run, and each test adds the
        // same ones again.
        SoundBank::add(sounds);
        // The list already exists here although it is declared further down, because member
        // initializers run before the constructor's body.
        engine->system<AudioSystem>().useBackend(std::make_unique<ClipNames>(played));
    }
    MusicToggle* addPlayer(const char* name) {
        return GameObject::create(name)->addComponent<MusicToggle>();
    }
    std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
    using Names = std::vector<std::string>;
};

TEST_F(MenuSoundTest, WalletRingsTheCoinOnTheNewestSoundPlayerOnly) {
    auto* first = addPlayer("Sound");
    auto* second = addPlayer("Sound2");
    // The player added last takes over as the instance; the tests below depend on that order.
    ASSERT_EQ(MusicToggle::instance(), second);
    Wallet::get().addCoins(5);
    Wallet::get().addCoins(-3);
    EXPECT_EQ(Wallet::get().coins(), 2);
    EXPECT_EQ(*played, (Names{"Coin", "Coin"})) << "spending rings too, and only once per change";
    // The source is looked up only after the sound. The older player has none, which shows that
    // adding a MusicToggle does not create one.
    auto* source = second->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(first->getComponent<AudioSource>(), nullptr) << "the older player stays quiet";

    // With the newest gone there is no Sound, even though the older one is still there.
    destroy(second->gameObject());
    // The destroyed player is gone after this step. The instance is then empty and does not fall
    // back to the older player.
    step();
    EXPECT_FALSE(MusicToggle::instance());
    {
        // Captures only the next change, so the message must come from this attempt.
        LogCapture logs;
        Wallet::get().addCoins(1);
        // Still the two earlier rings: the change without a player added none.
        EXPECT_EQ(played->size(), 2u);
        EXPECT_TRUE(logs.contains("Coin sound skipped"));
    }
    addPlayer("Sound3");
    Wallet::get().addCoins(1);
    EXPECT_EQ(played->size(), 3u) << "a new menu's player is heard again";
}

TEST_F(MenuSoundTest, LanguageButtonPlaysTheClick) {
    addPlayer("Sound");
    // Only a bare menu is needed; none of its labels or panels is wired.
    auto* menu = GameObject::create("Menu")->addComponent<MainMenuController>();
    menu->BtnLanguage();
    EXPECT_EQ(*played, Names{"Click"});
    EXPECT_EQ(Prefs::getInt("Language"), 1);
}

TEST_F(MenuSoundTest, LoadingOverlayTapClicksOnTheNewestPlayerOnly) {
    auto* first = addPlayer("Sound");
    auto* second = addPlayer("Sound2");
    auto* overlay = GameObject::create("Overlay")->addComponent<LoadingOverlay>();
    overlay->BtnTapToPlay();
    EXPECT_EQ(*played, Names{"Click"});
    EXPECT_NE(second->getComponent<AudioSource>(), nullptr);
    EXPECT_EQ(first->getComponent<AudioSource>(), nullptr);
    destroy(second->gameObject());
    step();
    // The older player still exists, yet the tap must not fall back to it, so the count stays at
    // 1.
    overlay->BtnTapToPlay();
    EXPECT_EQ(played->size(), 1u) << "with the newest player gone the tap is silent";
}

} // namespace
