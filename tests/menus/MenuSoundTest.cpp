#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/MenuControl.h"
#include "menus/SettingMusicButton.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/SoundBank.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/PreferenceStore.h"
#include "progression/GamePref.h"
#include "support/TestSupport.h"

using namespace game;

namespace {

std::vector<float> blip() {
    std::vector<float> v(2205);
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = 0.5f * std::sin(static_cast<float>(i) * 0.2f);
    return v;
}

// Remembers the names of the clips the audio system started.
class ClipNames final : public AudioBackend {
public:
    explicit ClipNames(std::shared_ptr<std::vector<std::string>> out) : played(std::move(out)) {}
    const char* name() const override { return "clip names"; }
    VoiceId play(const std::shared_ptr<AudioClip>& clip, float, bool) override {
        played->push_back(clip->name);
        return played->size();
    }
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
        SoundBank::add(sounds);
        engine->system<AudioSystem>().useBackend(std::make_unique<ClipNames>(played));
    }
    SettingMusicButton* addPlayer(const char* name) {
        return GameObject::create(name)->addComponent<SettingMusicButton>();
    }
    std::shared_ptr<std::vector<std::string>> played = std::make_shared<std::vector<std::string>>();
    using Names = std::vector<std::string>;
};

TEST_F(MenuSoundTest, WalletRingsTheCoinOnTheNewestSoundPlayerOnly) {
    auto* first = addPlayer("Sound");
    auto* second = addPlayer("Sound2");
    ASSERT_EQ(SettingMusicButton::Sound.get(), second);
    GamePref::addCoin(5);
    GamePref::addCoin(-3);
    EXPECT_EQ(GamePref::getCoin(), 2);
    EXPECT_EQ(*played, (Names{"Coin", "Coin"})) << "spending rings too, and only once per change";
    auto* source = second->getComponent<AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(first->getComponent<AudioSource>(), nullptr) << "the older player stays quiet";

    // With the newest gone there is no Sound, even though the older one is still there.
    destroy(second->gameObject());
    step();
    EXPECT_FALSE(SettingMusicButton::Sound);
    {
        LogCapture logs;
        GamePref::addCoin(1);
        EXPECT_EQ(played->size(), 2u);
        EXPECT_TRUE(logs.contains("Coin sound skipped"));
    }
    addPlayer("Sound3");
    GamePref::addCoin(1);
    EXPECT_EQ(played->size(), 3u) << "a new menu's player is heard again";
}

TEST_F(MenuSoundTest, LanguageButtonPlaysTheClick) {
    addPlayer("Sound");
    auto* menu = GameObject::create("Menu")->addComponent<MenuControl>();
    menu->BtnLanguage();
    EXPECT_EQ(*played, Names{"Click"});
    EXPECT_EQ(Prefs::getInt("Language"), 1);
}

} // namespace
