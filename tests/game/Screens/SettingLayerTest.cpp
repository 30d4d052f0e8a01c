#include "Screens/SettingLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Widgets/MaskLayer.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kMusic = "sounds/game_music.mp3";
const std::string kOnPicture = "en/ui/settingUI/switch_on.png";
const std::string kOffPicture = "en/ui/settingUI/switch_off.png";

// A running scene, the generated English layout, a default record (both switches on,
// copied into the audio helper) and a recorder for what would be heard, with the battle
// music already playing.
class SettingLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        languagePath = "en/";
        Global::resetData();
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
        audio.clear();
        AudioHelper::getInstance()->playMusic(kMusic, true);
    }

    void TearDown() override
    {
        _scene = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        eng::AudioEngine::setInstance(nullptr);
    }

    // The popup at z-order 101, owned by the scene alone, grown to full size.
    SettingLayer* open(SettingLayer::Callback callback = {})
    {
        eng::Ptr<SettingLayer> popup = SettingLayer::create(std::move(callback));
        if (!popup) {
            ADD_FAILURE() << "no settings popup";
            return nullptr;
        }
        _scene->addChild(popup, 101);
        advance(SettingLayer::kGrowDuration + 0.1f);
        return popup.get();
    }

    void tap(const eng::Node& node) { input.tap(InputDriver::centreOf(node)); }

    int buttonSounds() const
    {
        const auto played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), kButtonSound));
    }

    eng::Scene& scene() { return *_scene; }

    eng::RecordingAudioEngine audio;
    InputDriver input;

private:
    eng::Ptr<eng::Scene> _scene;
};

TEST_F(SettingLayerTest, growsInAndShowsTheRecordsSwitches)
{
    eng::Ptr<SettingLayer> popup = SettingLayer::create();
    ASSERT_TRUE(popup);
    scene().addChild(popup, 101);
    EXPECT_FLOAT_EQ(popup->getSettingBg()->getScale(), 0.0f);
    advance(0.25f);
    EXPECT_GT(popup->getSettingBg()->getScale(), 0.5f);
    advance(0.3f);
    EXPECT_FLOAT_EQ(popup->getSettingBg()->getScale(), 1.0f);

    EXPECT_EQ(popup->getSoundButton()->getTextureFile(), kOnPicture);
    EXPECT_EQ(popup->getMusicButton()->getTextureFile(), kOnPicture);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(eng::MissingResources::names().empty());
}

// Each byte is shown on its own switch; a music byte of 0 pauses the music that plays,
// and a damaged byte counts as on.
TEST_F(SettingLayerTest, openingFollowsTheBytesAndPausesMusicWhenItIsOff)
{
    struct Case {
        std::uint8_t sound, music;
        const std::string& soundPicture;
        const std::string& musicPicture;
        bool musicPaused;
    };
    const Case cases[] = {
        {1, 1, kOnPicture, kOnPicture, false},
        {0, 1, kOffPicture, kOnPicture, false},
        {1, 0, kOnPicture, kOffPicture, true},
        {0, 0, kOffPicture, kOffPicture, true},
        {7, 200, kOnPicture, kOnPicture, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.sound) + "/" + std::to_string(c.music));
        AudioHelper::getInstance()->setMusicOn(true);
        AudioHelper::getInstance()->playMusic(kMusic, true);
        ASSERT_TRUE(audio.isBackgroundMusicPlaying());
        // The helper still says on: only the byte decides what the popup does.
        Global::data.soundOn = c.sound;
        Global::data.musicOn = c.music;
        SettingLayer* popup = open();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->getSoundButton()->getTextureFile(), c.soundPicture);
        EXPECT_EQ(popup->getMusicButton()->getTextureFile(), c.musicPicture);
        EXPECT_EQ(audio.isBackgroundMusicPlaying(), !c.musicPaused);
        popup->removeFromParent();
    }
}

// Turning sounds off is silent for that very touch; turning them on again clicks. A press
// alone changes nothing.
TEST_F(SettingLayerTest, soundSwitchFlipsTheByteAndTheHelperBeforeTheClick)
{
    SettingLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    eng::ui::ImageView* sound = popup->getSoundButton();
    const eng::Vec2 at = InputDriver::centreOf(*sound);

    input.touchBegan(at);
    EXPECT_EQ(Global::data.soundOn, 1);
    input.touchEnded(at);
    EXPECT_EQ(Global::data.soundOn, 0);
    EXPECT_FALSE(AudioHelper::getInstance()->isSoundOn());
    EXPECT_EQ(sound->getTextureFile(), kOffPicture);
    EXPECT_EQ(buttonSounds(), 0);

    tap(*sound);
    EXPECT_EQ(Global::data.soundOn, 1);
    EXPECT_TRUE(AudioHelper::getInstance()->isSoundOn());
    EXPECT_EQ(sound->getTextureFile(), kOnPicture);
    EXPECT_EQ(buttonSounds(), 1);

    // The music is left alone.
    EXPECT_EQ(Global::data.musicOn, 1);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
}

TEST_F(SettingLayerTest, musicSwitchPausesAndResumesAtOnce)
{
    SettingLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    eng::ui::ImageView* music = popup->getMusicButton();

    tap(*music);
    EXPECT_EQ(Global::data.musicOn, 0);
    EXPECT_FALSE(AudioHelper::getInstance()->isMusicOn());
    EXPECT_EQ(music->getTextureFile(), kOffPicture);
    EXPECT_TRUE(audio.isMusicPaused());
    EXPECT_EQ(audio.currentMusic(), kMusic);
    // Music started elsewhere while it is off stays silent.
    AudioHelper::getInstance()->playMusic(kMusic, true);
    EXPECT_TRUE(audio.isMusicPaused());

    tap(*music);
    EXPECT_EQ(Global::data.musicOn, 1);
    EXPECT_TRUE(AudioHelper::getInstance()->isMusicOn());
    EXPECT_EQ(music->getTextureFile(), kOnPicture);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    EXPECT_EQ(buttonSounds(), 2);
    EXPECT_EQ(Global::data.soundOn, 1);
}

// The mute key switches both while the popup is open: the switches show it at once.
TEST_F(SettingLayerTest, theMuteKeyShowsOnTheOpenSwitches)
{
    SettingLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    SettingLayer::toggleSoundAndMusic();
    EXPECT_EQ(popup->getSoundButton()->getTextureFile(), kOffPicture);
    EXPECT_EQ(popup->getMusicButton()->getTextureFile(), kOffPicture);
    SettingLayer::toggleSoundAndMusic();
    EXPECT_EQ(popup->getSoundButton()->getTextureFile(), kOnPicture);
    EXPECT_EQ(popup->getMusicButton()->getTextureFile(), kOnPicture);
}

// The switches change the record in memory only.
TEST_F(SettingLayerTest, switchesDoNotSave)
{
    SettingLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    SaveRecord onDisk{};
    Global::data.gold = 0; // a marker that a save would carry
    tap(*popup->getSoundButton());
    tap(*popup->getMusicButton());
    std::FILE* f = std::fopen(Global::recordPath().c_str(), "rb");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(std::fread(&onDisk, 1, sizeof(onDisk), f), sizeof(onDisk));
    std::fclose(f);
    EXPECT_EQ(onDisk.soundOn, 1);
    EXPECT_EQ(onDisk.musicOn, 1);
    EXPECT_EQ(onDisk.gold, 500);
}

// The pause dialog's way: added at 101, pushed on the overlay and popped by the callback,
// which frees the popup in the middle of its own handler.
TEST_F(SettingLayerTest, closeCallsTheOpenerWhoPopsThePopup)
{
    eng::Ptr<MaskLayer> mask = MaskLayer::create();
    ASSERT_TRUE(mask);
    scene().addChild(mask, 100);
    std::vector<std::string> names;
    eng::Ptr<SettingLayer> made = SettingLayer::create();
    ASSERT_TRUE(made);
    SettingLayer* popup = made.get();
    MaskLayer* overlay = mask.get();
    popup->setCallback([&names, overlay, popup](const std::string& name) {
        names.push_back(name);
        if (name == "closeBtn") {
            overlay->popView(popup);
        }
    });
    scene().addChild(popup, 101);
    mask->pushView(popup);
    made = nullptr;
    advance(SettingLayer::kGrowDuration + 0.1f);

    tap(*popup->getSoundButton());
    tap(*popup->getSoundButton());
    EXPECT_TRUE(names.empty());
    tap(*popup->getCloseButton());
    EXPECT_EQ(names, std::vector<std::string>{"closeBtn"});
    EXPECT_TRUE(mask->getViews().empty());
    EXPECT_EQ(scene().getChildrenCount(), 1u);
    EXPECT_EQ(buttonSounds(), 2); // the second switch touch and the close
}

TEST_F(SettingLayerTest, closeWithoutCallbackRemovesThePopup)
{
    SettingLayer* popup = open();
    ASSERT_NE(popup, nullptr);
    tap(*popup->getCloseButton());
    EXPECT_EQ(scene().getChildrenCount(), 0u);
    EXPECT_EQ(buttonSounds(), 1);
}

TEST_F(SettingLayerTest, missingLayoutGivesNoPopup)
{
    languagePath = "xx/";
    EXPECT_FALSE(SettingLayer::create());
    EXPECT_FALSE(eng::MissingResources::names().empty());
}

} // namespace
