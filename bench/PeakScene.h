#pragma once

#include "app/PilotBattle.h"

#include <cstdint>
#include <random>

namespace bench {

// The heaviest battle the game can show at once: tank 3 level 3 firing, 60 aircraft on
// screen, the boss of map 3 level 6, 100 bullets of each side, 100 pickups and a stream of
// explosions. Made from the game's own spawners and topped up before every frame.
class PeakScene {
public:
    static constexpr std::size_t kAircraft = 60;
    static constexpr std::size_t kBulletsPerSide = 100;
    static constexpr std::size_t kPickups = 100;
    static constexpr int kExplosionsPerFrame = 3;

    // `scale` multiplies the counts of aircraft, bullets and pickups, for the scaling run.
    explicit PeakScene(app::PilotBattle& runner, std::size_t scale = 1) : _runner(runner), _scale(scale) {}

    bool build();
    // Brings every count back up and keeps the tank and the boss standing; returns how many
    // objects it had to make (what the last frame used up).
    std::size_t topUp();

private:
    float real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(_random); }

    app::PilotBattle& _runner;
    std::size_t _scale;
    std::mt19937 _random{7};
    int _next = 0;
};

} // namespace bench
