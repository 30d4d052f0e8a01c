/*
 * Checks an audio engine that writes down the calls it gets, so that other code can be tested by
 * what it asked to play. Effects are checked through the list of calls and the ids handed back,
 * music through the playing and paused states. The last test swaps the engine that the whole
 * program shares.
 */
#include "engine/audio/RecordingAudioEngine.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

namespace {

using eng::RecordingAudioEngine;
using Op = RecordingAudioEngine::Op;

// Points the resource root at the temporary folder, so that the relative sound names resolve
// there. The files hold only the text ID3, which is enough because the tests need them to be
// found, not heard.
class RecordingAudioEngineTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        eng::FileUtils::getInstance()->setResourceRoot(writableDir().string());
        writeTempFile("sounds/button.mp3", "ID3");
        writeTempFile("sounds/bg.mp3", "ID3");
    }
};

TEST_F(RecordingAudioEngineTest, RecordsEffectsWithIdsAndMissingSoundsByName)
{
    RecordingAudioEngine audio;
    const unsigned first = audio.playEffect("sounds/button.mp3");
    const unsigned second = audio.playEffect("sounds/button.mp3", true);
    // A missing sound gets the id 0, which a found one never has here, but the call is still
    // recorded with found set to false.
    const unsigned missing = audio.playEffect("sounds/nothing.mp3");
    EXPECT_NE(first, 0u);
    EXPECT_NE(second, first);
    EXPECT_EQ(missing, 0u);
    EXPECT_TRUE(eng::MissingResources::contains("sounds/nothing.mp3"));
    audio.stopEffect(first);
    audio.pauseAllEffects();

    // Three plays, one stop and one pause, in the order they were made.
    ASSERT_EQ(audio.calls().size(), 5u);
    EXPECT_TRUE(audio.calls()[1].loop);
    EXPECT_FALSE(audio.calls()[2].found);
    EXPECT_EQ(audio.calls()[3].op, Op::StopEffect);
    EXPECT_EQ(audio.calls()[3].id, first);
    EXPECT_EQ(audio.calls()[4].op, Op::PauseAllEffects);
    EXPECT_EQ(audio.effectsPlayed(),
              (std::vector<std::string>{"sounds/button.mp3", "sounds/button.mp3", "sounds/nothing.mp3"}));
}

TEST_F(RecordingAudioEngineTest, MusicStateFollowsTheCalls)
{
    RecordingAudioEngine audio;
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sounds/bg.mp3", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    // Pausing ends the playing state but keeps the track, so a resume can bring it back; after a
    // stop there is nothing to resume.
    audio.pauseBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(audio.isMusicPaused());
    audio.resumeBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.stopBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    // Resuming after a stop, or playing a missing track, plays nothing.
    audio.resumeBackgroundMusic();
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    audio.playBackgroundMusic("sounds/none.mp3", true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_TRUE(eng::MissingResources::contains("sounds/none.mp3"));
}

TEST_F(RecordingAudioEngineTest, CurrentInstanceFallsBackToAStandIn)
{
    RecordingAudioEngine mine;
    // The engine is a local object, so the shared pointer must be moved off it before the test
    // returns. Setting null does that, and getInstance then still gives a usable engine instead of
    // null.
    eng::AudioEngine::setInstance(&mine);
    EXPECT_EQ(eng::AudioEngine::getInstance(), &mine);
    eng::AudioEngine::setInstance(nullptr);
    ASSERT_NE(eng::AudioEngine::getInstance(), nullptr);
    EXPECT_NE(eng::AudioEngine::getInstance(), &mine);
    eng::AudioEngine::getInstance()->stopAllEffects(); // safe without a program
}

} // namespace
