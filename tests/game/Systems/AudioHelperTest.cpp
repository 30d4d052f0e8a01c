/*
 * Checks how the audio helper's two switches, its pause and resume calls and the volume settings
 * combine, using a recording engine to see what would be heard. The switches decide whether
 * anything sounds at all, and the settings then scale what gets through.
 */
#include "Systems/AudioHelper.h"
#include "Systems/GameSettings.h"
#include "engine/audio/RecordingAudioEngine.h"
#include "tests/support/EngineFixture.h"

namespace {

class AudioHelperTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::AudioEngine::setInstance(&audio);
    }
    void TearDown() override
    {
        eng::AudioEngine::setInstance(nullptr);
        AudioHelper::destroyInstance();
        EngineFixture::TearDown();
    }
    AudioHelper& helper() { return *AudioHelper::getInstance(); }
    // A paused track still counts as current, so being heard takes both playing and not paused.
    bool musicHeard() const { return audio.isBackgroundMusicPlaying() && !audio.isMusicPaused(); }

    eng::RecordingAudioEngine audio;
};

TEST_F(AudioHelperTest, musicSwitchedOffStaysSilentUntilSwitchedOnAndResumed)
{
    helper().setMusicOn(false);
    helper().playMusic("sounds/game_music.mp3", true);
    // The track is taken up even while music is off, so switching on and resuming can start it
    // without another playMusic call.
    EXPECT_EQ(audio.currentMusic(), "sounds/game_music.mp3");
    EXPECT_FALSE(musicHeard());
    helper().resumeMusic();
    EXPECT_FALSE(musicHeard());

    helper().setMusicOn(true);
    helper().resumeMusic();
    EXPECT_TRUE(musicHeard());
    helper().pause();
    EXPECT_FALSE(musicHeard());
    helper().resume();
    EXPECT_TRUE(musicHeard());
}

TEST_F(AudioHelperTest, soundSwitchedOffPlaysNothing)
{
    helper().setSoundOn(false);
    // An id of 0 means that nothing was played.
    EXPECT_EQ(helper().playSound("sounds/button.mp3"), 0u);
    EXPECT_TRUE(audio.effectsPlayed().empty());
    helper().setSoundOn(true);
    EXPECT_NE(helper().playSound("sounds/button.mp3"), 0u);
    EXPECT_EQ(audio.effectsPlayed(), std::vector<std::string>{"sounds/button.mp3"});
}

TEST_F(AudioHelperTest, slidersScaleWhatTheSwitchesLetThrough)
{
    helper().setSoundOn(true);
    helper().setMusicOn(true);
    GameSettings::use([] {
        Settings s;
        s.musicVolume = 30;
        s.effectsVolume = 50;
        return s;
    }());
    helper().playSound("sounds/button.mp3");
    helper().playMusic("sounds/game_music.mp3", true);
    ASSERT_EQ(audio.calls().size(), 3u); // the effect, the old music stopped, the new one
    // Percentages become fractions: 50 gives 0.5 for the effect and 30 gives 0.3 for the music.
    EXPECT_FLOAT_EQ(audio.calls()[0].volume, 0.5f);
    EXPECT_FLOAT_EQ(audio.calls()[2].volume, 0.3f);
    EXPECT_TRUE(musicHeard());

    // An off switch stays silent whatever its slider says.
    GameSettings::use(Settings{});
    helper().setSoundOn(false);
    helper().setMusicOn(false);
    audio.clear();
    EXPECT_EQ(helper().playSound("sounds/button.mp3"), 0u);
    helper().playMusic("sounds/game_music.mp3", true);
    EXPECT_TRUE(audio.effectsPlayed().empty());
    EXPECT_FALSE(musicHeard());
    // The volumes stay at 1, so the silence comes from the switches and not from a volume of zero.
    EXPECT_FLOAT_EQ(audio.effectsVolume(), 1.0f);
    EXPECT_FLOAT_EQ(audio.musicVolume(), 1.0f);
    // The settings are shared by the whole process and would otherwise carry over into later
    // tests.
    GameSettings::reset();
}

} // namespace
