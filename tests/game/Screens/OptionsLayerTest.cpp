#include "Screens/MenuParts.h"
#include "Screens/OptionsLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/SettingsFile.h"

#include "engine/app/Application.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

using testing_support::InputDriver;

// The Options screen over a plain scene on the generated English assets, what would be heard
// recorded, and the settings as a run starts.
class OptionsLayerTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
        eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
        languagePath = "en/";
        Global::resetData();
        GameSettings::reset();
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
        options = OptionsLayer::showOver(*_scene);
        ASSERT_NE(options, nullptr);
        step();
    }
    void TearDown() override
    {
        GameSettings::reset();
        _scene = nullptr;
        EngineFixture::TearDown();
        AudioHelper::destroyInstance();
        eng::AudioEngine::setInstance(nullptr);
    }

    // A touch at `share` of the way along a slider's track.
    void touchAlong(VolumeSlider& slider, float share)
    {
        input.tap(slider.convertToWorldSpace({share * slider.getContentSize().width, slider.getContentSize().height / 2}));
    }
    std::size_t effectsHeard() const { return audio.effectsPlayed().size(); }

    eng::RecordingAudioEngine audio;
    InputDriver input;
    OptionsLayer* options = nullptr;

private:
    eng::Ptr<eng::Scene> _scene;
};

TEST_F(OptionsLayerTest, SlidersScaleTheMixerInStepsOfTenAndTheRecordsSwitchesStillWin)
{
    VolumeSlider* music = options->getMusicSlider();
    VolumeSlider* effects = options->getEffectsSlider();
    ASSERT_TRUE(music != nullptr && effects != nullptr);
    EXPECT_EQ(music->value(), 100);
    music->step(1);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f) << "nothing above the top";
    for (int i = 0; i < 3; ++i) {
        music->step(-1);
    }
    EXPECT_EQ(GameSettings::current().musicVolume, 70);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 0.7f);

    // A touch lands on the nearest step; the effect that plays is heard at the new volume.
    std::size_t heard = effectsHeard();
    touchAlong(*effects, 0.33f);
    EXPECT_EQ(GameSettings::current().effectsVolume, 30);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.3f);
    ASSERT_GT(effectsHeard(), heard) << "moving the effects slider plays an effect";
    EXPECT_EQ(audio.effectsPlayed().back(), OptionsLayer::kMovedSound);
    EXPECT_FLOAT_EQ(audio.calls().back().volume, 0.3f);
    // Dragged past the end, it stops at nothing.
    input.drag(effects->convertToWorldSpace({effects->getContentSize().width / 2, 10}),
               effects->convertToWorldSpace({-80, 10}));
    EXPECT_EQ(effects->value(), 0);
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 0.0f);

    // The record's switches off: silent whatever the sliders say.
    AudioHelper::getInstance()->playMusic("sounds/ui_music.mp3", true);
    AudioHelper* helper = AudioHelper::getInstance();
    helper->setSoundOn(false);
    helper->setMusicOn(false);
    helper->pauseMusic();
    heard = effectsHeard();
    effects->step(1);
    music->step(1);
    EXPECT_EQ(effectsHeard(), heard) << "sound off plays nothing";
    EXPECT_TRUE(audio.isMusicPaused()) << "music off stays off";
    EXPECT_EQ(GameSettings::current().effectsVolume, 10);
    EXPECT_EQ(GameSettings::current().musicVolume, 80);
}

// Each switch steps through its choices and shows the one in force; what it changes is the
// settings' and nothing else.
TEST_F(OptionsLayerTest, EverySwitchStepsThroughItsChoices)
{
    const struct {
        const char* name;
        std::vector<std::string> shown; // after each tap, round to the start
        bool (*check)(const Settings&); // true after the first tap
    } rows[] = {
        {"windowBtn", {"Fullscreen", "Windowed"}, [](const Settings& s) { return s.fullscreen; }},
        {"scaleBtn", {"Fit", "Stretch"}, [](const Settings& s) { return s.fitScale; }},
        {"languageBtn", {"中文", "English"}, [](const Settings& s) { return s.language == Settings::Language::Chinese; }},
        {"shakeBtn", {"Reduced", "Off", "On"}, [](const Settings& s) { return s.shake == Settings::Shake::Reduced; }},
        {"flashesBtn", {"Reduced", "On"}, [](const Settings& s) { return s.flashes == Settings::Flashes::Reduced; }},
        {"shotsBtn",
         {"High contrast", "Standard"},
         [](const Settings& s) { return s.shotColours == Settings::ShotColours::HighContrast; }},
        {"hudBtn", {"125%", "150%", "100%"}, [](const Settings& s) { return s.hudSize == 125; }},
    };
    // Which window changes reach the window.
    std::vector<Settings> toWindow;
    GameSettings::setWindowHook([&toWindow](const Settings& s) { toWindow.push_back(s); });
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        eng::ui::Button* button = options->getSwitch(row.name);
        ASSERT_NE(button, nullptr);
        const Settings before = GameSettings::current();
        input.tap(InputDriver::centreOf(*button));
        EXPECT_TRUE(row.check(GameSettings::current()));
        for (const std::string& shown : row.shown) {
            if (&shown != &row.shown.front()) {
                input.tap(InputDriver::centreOf(*button));
            }
            EXPECT_EQ(MenuParts::captionOf(*button), shown);
        }
        // Round to where it started; the language then is a choice, no longer the locale's.
        Settings after = GameSettings::current();
        if (after.language == Settings::Language::English) {
            after.language = before.language;
        }
        EXPECT_EQ(after, before);
    }
    ASSERT_EQ(toWindow.size(), 4u) << "the window's two switches, twice each";
    EXPECT_TRUE(toWindow[0].fullscreen);
    EXPECT_TRUE(toWindow[2].fitScale);
}

// A run that keeps its settings writes each change at once; one that keeps none writes nothing.
TEST_F(OptionsLayerTest, AChangeIsWrittenWhereTheRunKeepsItsSettings)
{
    const std::filesystem::path dir = writableDir() / "config";
    GameSettings::keepIn(dir.string());
    input.tap(InputDriver::centreOf(*options->getSwitch("shakeBtn")));
    std::vector<std::string> problems;
    const Settings saved = SettingsFile::load(dir.string(), problems);
    EXPECT_TRUE(problems.empty());
    EXPECT_EQ(saved.shake, Settings::Shake::Reduced);
    EXPECT_EQ(saved, GameSettings::current());
    GameSettings::keepIn("");
    std::filesystem::remove_all(dir);
    input.tap(InputDriver::centreOf(*options->getSwitch("shakeBtn")));
    EXPECT_FALSE(std::filesystem::exists(dir));
}

TEST_F(OptionsLayerTest, CloseTakesTheScreenAndItsOverlayAway)
{
    eng::Scene* scene = director().getRunningScene();
    ASSERT_EQ(scene->getChildrenCount(), 2u);
    input.tap(InputDriver::centreOf(*options->getChildByName("closeBtn")));
    step(2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

} // namespace
