// Per-frame cost of the battle logic (timers, actions, the collision pass, spawning; the
// waves and the whole level drawing to the null renderer too, the peak scene's walk that
// draws timed apart) for three loads, and the cost of drawing the heaviest one.
// A plain timing harness: each frame is timed on its own so the median and the 99th
// percentile come from the real distribution.
#include "app/PilotBattle.h"
#include "bench/BenchSupport.h"
#include "bench/DrawBench.h"
#include "bench/PeakScene.h"

#include "Controller/BattleState.h"
#include "Controller/GameController.h"
#include "Screens/GameScene.h"
#include "Systems/Global.h"

#include "engine/actions/ActionManager.h"
#include "engine/platform/Random.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kWarmUpFrames = 120;
constexpr int kWaveFrames = 1800;
constexpr int kPeakFrames = 600;
constexpr int kDrawFrames = 120;
constexpr std::uint64_t kLevelFrameCap = 60ull * 60 * 10;

void keepTankStanding()
{
    if (GameScene* scene = GameScene::getInstance(); scene != nullptr && scene->getTank() != nullptr) {
        scene->getTank()->setHp(scene->getTank()->getMaxHp());
    }
}

// (a) An ordinary wave: map 3 level 6 flown by the pilot, before the boss comes. With
// `software`, the same wave is flown again and every frame drawn in software instead, and
// the draws a frame asks for are counted against the batches they make.
bench::FrameTimes ordinaryWave(app::PilotBattle& runner, bench::SoftwareDraw* software = nullptr)
{
    bench::FrameTimes times;
    Global::data.battleGuideShown = 1;
    eng::Random::seed(kSeed);
    runner.begin({3, 6, 3, 3});
    std::size_t draws = 0;
    std::size_t batches = 0;
    for (int i = 0; i < kWarmUpFrames + kWaveFrames; ++i) {
        keepTankStanding();
        runner.steerFrame();
        const double micros = bench::timeMicros([&] { runner.runFrame(); });
        if (i < kWarmUpFrames) {
            continue;
        }
        times.add(micros);
        if (software != nullptr) {
            draws += runner.nullRenderer().drawCallsThisFrame();
            batches += runner.nullRenderer().batchesThisFrame();
            software->drawFrame();
        }
    }
    if (software != nullptr) {
        std::printf("    wave frames ask for %.0f draws, %.0f batches on average\n",
                    static_cast<double>(draws) / kWaveFrames, static_cast<double>(batches) / kWaveFrames);
    }
    return times;
}

// (b) The peak-load scene, topped up outside the timed part of each frame. A frame is
// timed as its logic (timers, actions, the collision pass) and, apart, the walk that draws
// it into the null renderer. `made` gets the mean count of objects made per frame to
// replace what the frame used up.
struct PeakTimes {
    bench::FrameTimes logic;
    bench::FrameTimes draw;
    std::size_t made = 0;
    std::size_t frames = 0;

    void add(const PeakTimes& other)
    {
        logic.append(other.logic);
        draw.append(other.draw);
        made += other.made;
        frames += other.frames;
    }
};

void peakLoad(bench::PeakScene& peak, PeakTimes& out, int warmUp = kWarmUpFrames, int frames = kPeakFrames)
{
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < warmUp + frames; ++i) {
        const std::size_t fresh = peak.topUp();
        eng::Renderer* renderer = director->getRenderer();
        director->setRenderer(nullptr);
        const double logic = bench::timeMicros([&] { director->mainLoop(1.0f / 60.0f); });
        director->setRenderer(renderer);
        const double draw = bench::timeMicros([&] { director->drawScene(); });
        if (i >= warmUp) {
            out.logic.add(logic);
            out.draw.add(draw);
            out.made += fresh;
            ++out.frames;
        }
    }
}

// (c) A whole level, map 1 level 1 with tank 1, played by the pilot from start to end.
bench::FrameTimes wholeLevel(app::PilotBattle& runner, app::PilotBattle::Result& result)
{
    bench::FrameTimes times;
    Global::data.battleGuideShown = 1;
    eng::Random::seed(kSeed);
    runner.begin({1, 1, 1, 1});
    while (runner.outcome() == app::BattleOutcome::Playing && runner.result().frames < kLevelFrameCap) {
        runner.steerFrame();
        times.add(bench::timeMicros([&] { runner.runFrame(); }));
    }
    result = runner.result();
    return times;
}

// (d) The peak scene at 1x, 2x, 4x and 8x its counts: the frame cost should grow about as
// the counts do. The scales take turns in rounds, so that a shared machine's slow spells
// fall on all of them alike. The 8x scene is run again with every pair tested, for
// comparison.
bool scalingRun(app::PilotBattle& runner)
{
    struct Row {
        std::size_t scale;
        bool broadPhase;
    };
    constexpr Row kRows[] = {{1, true}, {2, true}, {4, true}, {8, true}, {8, false}};
    constexpr int kRounds = 5;
    constexpr int kRoundWarmUp = 60;
    constexpr int kRoundFrames = kPeakFrames / kRounds;
    PeakTimes times[std::size(kRows)];
    std::size_t actions[std::size(kRows)] = {};
    // Each round's median against the same round's x1: paired in time, so a slow spell of
    // the machine that lasts a round cancels out.
    std::vector<double> roundRatios[std::size(kRows)];
    for (int round = 0; round < kRounds; ++round) {
        double roundBase = 0.0;
        for (std::size_t r = 0; r < std::size(kRows); ++r) {
            BattleState::current().collision.broadPhase = kRows[r].broadPhase;
            bench::PeakScene peak(runner, kRows[r].scale);
            const bool built = peak.build();
            PeakTimes now;
            if (built) {
                peakLoad(peak, now, kRoundWarmUp, kRoundFrames);
            }
            BattleState::current().collision.broadPhase = true;
            if (!built) {
                return false;
            }
            roundBase = r == 0 ? now.logic.median() : roundBase;
            roundRatios[r].push_back(now.logic.median() / roundBase);
            times[r].add(now);
            actions[r] = eng::Director::getInstance()->getActionManager()->getNumberOfRunningActions();
        }
    }
    const double baseMedian = times[0].logic.median();
    const double baseP99 = times[0].logic.percentile(99.0);
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        char name[64];
        std::snprintf(name, sizeof(name), "(d) peak x%zu%s", kRows[r].scale, kRows[r].broadPhase ? "" : ", all pairs");
        const PeakTimes& t = times[r];
        std::vector<double>& ratios = roundRatios[r];
        std::sort(ratios.begin(), ratios.end());
        std::printf("%s  ratio to x1: median %.2f p99 %.2f, rounds' medians %.2f (%.2f-%.2f)\n%s\n"
                    "    made per frame %.0f, running actions %zu\n",
                    t.logic.line(name).c_str(), t.logic.median() / baseMedian, t.logic.percentile(99.0) / baseP99,
                    ratios[ratios.size() / 2], ratios.front(), ratios.back(), t.draw.line("    draw walk").c_str(),
                    static_cast<double>(t.made) / static_cast<double>(t.frames), actions[r]);
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // `--peak N`: only the peak scene at N times its counts, for a profiler.
    // `--scaling`: only the scaling rows (d).
    std::size_t onlyPeak = 0;
    bool onlyScaling = false;
    if (argc > 2 && std::string(argv[1]) == "--peak") {
        onlyPeak = static_cast<std::size_t>(std::max(1, std::atoi(argv[2])));
        argc -= 2;
        argv += 2;
    } else if (argc > 1 && std::string(argv[1]) == "--scaling") {
        onlyScaling = true;
        --argc;
        ++argv;
    }
    const std::string assets = argc > 1 ? argv[1] : TANK_BENCH_ASSET_DIR;
    std::printf("machine: nproc %u, %s\n", bench::processorCount(), bench::cpuModel().c_str());
    const bench::TempDir data("tank-bench");
    std::unique_ptr<app::PilotBattle> runner = app::PilotBattle::launch(assets, data.path(), kSeed);
    if (!runner) {
        std::fprintf(stderr, "tank_bench: the game cannot start\n");
        return 1;
    }
    // The first battle of a fresh save shows the guide; the pilot taps it away.
    runner->playOut(120);

    if (onlyPeak > 0) {
        bench::PeakScene peak(*runner, onlyPeak);
        if (!peak.build()) {
            return 1;
        }
        PeakTimes times;
        peakLoad(peak, times);
        std::printf("%s\n%s\n    made per frame %.0f, running actions %zu\n",
                    times.logic.line("peak x" + std::to_string(onlyPeak)).c_str(), times.draw.line("  draw walk").c_str(),
                    static_cast<double>(times.made) / static_cast<double>(times.frames),
                    eng::Director::getInstance()->getActionManager()->getNumberOfRunningActions());
        return 0;
    }

    if (onlyScaling) {
        return scalingRun(*runner) ? 0 : 1;
    }

    const bench::FrameTimes wave = ordinaryWave(*runner);
    std::printf("%s\n", wave.line("(a) wave, map 3 level 6").c_str());
    bench::SoftwareDraw waveDrawing;
    ordinaryWave(*runner, &waveDrawing);
    std::printf("%s\n    %.0f SDL calls a frame\n", waveDrawing.times().line("draw: wave in software").c_str(),
                waveDrawing.callsPerFrame());

    bench::PeakScene peak(*runner);
    if (!peak.build()) {
        std::fprintf(stderr, "tank_bench: the peak scene cannot be built\n");
        return 1;
    }
    PeakTimes peakTimes;
    peakLoad(peak, peakTimes);
    const GameScene* scene = GameScene::getInstance();
    std::printf("%s\n%s\n", peakTimes.logic.line("(b) peak load").c_str(), peakTimes.draw.line("    draw walk").c_str());
    if (scene != nullptr) {
        const BattleSnapshot s = scene->snapshot();
        std::printf("    peak scene at the end: %zu enemies, %zu player bullets, %zu enemy bullets, %zu drops, "
                    "%zu effects\n",
                    s.enemies, s.playerBullets, s.enemyBullets, s.drops, s.effects);
    }
    bench::drawBenchmarks(peak, kDrawFrames);
    if (!scalingRun(*runner)) {
        std::fprintf(stderr, "tank_bench: the scaled peak scene cannot be built\n");
        return 1;
    }

    app::PilotBattle::Result level;
    const bench::FrameTimes whole = wholeLevel(*runner, level);
    std::printf("%s\n", whole.line("(c) whole level, map 1 level 1").c_str());
    std::printf("    %.0f x real time (game seconds per second of frames, start-up excluded)\n",
                whole.mean() > 0.0 ? 1e6 / 60.0 / whole.mean() : 0.0);
    std::printf("    level: %s after %.1f s of play, %d kills\n",
                level.outcome == app::BattleOutcome::Won ? "won" : level.outcome == app::BattleOutcome::Lost ? "lost" : "undecided",
                static_cast<double>(level.playTime), level.kills);
    return 0;
}
