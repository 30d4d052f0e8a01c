#pragma once

#include "app/Pilot.h"

#include "Systems/AppDelegate.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/renderer/NullRenderer.h"

#include <cstdint>
#include <memory>
#include <string>

namespace app {

// Battles played by the pilot inside this process, headless, one after another, as fast
// as they go: the soak and the benchmarks use it. One at a time per process.
class PilotBattle {
public:
    struct Setup {
        int map = 1;
        int level = 1;
        int tankType = 1;
        int tankLevel = 1;
        // The benchmarks and the soak play as they always have.
        PilotStyle pilot = PilotStyle::Basic;
    };
    struct Result {
        BattleOutcome outcome = BattleOutcome::Playing;
        std::uint64_t frames = 0;
        std::uint64_t decidedFrame = 0;
        float playTime = 0.0f;
        int kills = 0;
        float tankHp = 0.0f;
        float mapLength = 0.0f;
        int relives = 0;
    };

    // Starts the engine on the asset tree with a fresh save in `dataDir`, seeded. Null
    // when the game cannot start.
    static std::unique_ptr<PilotBattle> launch(const std::string& assetsDir, const std::string& dataDir,
                                               std::uint64_t seed);
    ~PilotBattle();
    PilotBattle(const PilotBattle&) = delete;
    PilotBattle& operator=(const PilotBattle&) = delete;

    // Leaves whatever runs and starts a fresh battle with a fresh pilot.
    bool begin(const Setup& setup);
    // The pilot's touches for the next frame, then the frame itself.
    void steerFrame();
    void runFrame();
    BattleOutcome outcome() const { return _pilot ? _pilot->outcome() : BattleOutcome::Playing; }
    // Plays the battle that has begun until it is decided or `maxFrames` have run.
    Result playOut(std::uint64_t maxFrames);
    Result result() const;

    eng::RecordingAudioEngine& audio() { return _audio; }
    eng::NullRenderer& nullRenderer() { return _nothing; }
    const Pilot* pilot() const { return _pilot.get(); }

private:
    PilotBattle() = default;

    eng::NullRenderer _nothing;
    eng::RecordingAudioEngine _audio;
    AppDelegate _delegate;
    std::unique_ptr<Pilot> _pilot;
    std::uint64_t _frames = 0;
};

} // namespace app
