// Per-frame cost of the battle logic (timers, actions, the collision pass, spawning; the
// waves and the whole level drawing to the null renderer too, the peak scene's walk that
// draws timed apart) for three loads, and the cost of drawing the heaviest one.
// A plain timing harness: each frame is timed on its own so the median and the 99th
// percentile come from the real distribution, in the thread's CPU time and on the wall.
#include "app/PilotBattle.h"
#include "bench/BenchSupport.h"
#include "bench/CollisionBench.h"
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
#include <filesystem>
#include <string>

namespace {

constexpr std::uint64_t kSeed = 1;
constexpr int kWarmUpFrames = 120;
constexpr int kWaveFrames = 1800;
constexpr int kPeakFrames = 600;
constexpr int kDrawFrames = 120;
constexpr std::uint64_t kLevelFrameCap = 60ull * 60 * 10;

// The frame-cost goals, measured in CPU time; a goal not measured in this run stays 0.
struct Goals {
    double crowdRatio = 0.0;  // x8 / x1 median of the peak logic, at most 9
    double peakP99 = 0.0;     // x1 peak logic p99 in µs, at most 167
    double gridRatio = 0.0;   // the broad phase's queries over a bare grid's, at most 2
    double drawRatio = 0.0;   // the peak software draw over the fewest bare calls, at most 1.2
    double waveDrawP99 = 0.0; // an ordinary wave drawn in software, p99 in µs, at most 8000

    void print() const
    {
        struct Row {
            const char* name;
            double value;
            double goal;
            const char* unit;
        };
        const Row rows[] = {{"x8 / x1 peak logic, median", crowdRatio, 9.0, "x"},
                            {"x1 peak logic p99", peakP99, 167.0, " us"},
                            {"collision queries / bare grid, median", gridRatio, 2.0, "x"},
                            {"peak software draw / bare calls, median", drawRatio, 1.2, "x"},
                            {"ordinary wave in software, p99", waveDrawP99, 8000.0, " us"}};
        std::printf("goals, in CPU time (%s):\n", bench::loadAverage().c_str());
        for (const Row& r : rows) {
            if (r.value > 0.0) {
                std::printf("    %-42s %9.2f%s  goal <= %g%s  %s\n", r.name, r.value, r.unit, r.goal, r.unit,
                            r.value <= r.goal ? "met" : "NOT MET");
            }
        }
    }
};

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
        const bench::Timing frame = bench::timeCall([&] { runner.runFrame(); });
        if (i < kWarmUpFrames) {
            continue;
        }
        times.add(frame);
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
    std::uint64_t instructions = 0; // of the logic, where the machine counts them
    std::uint64_t cycles = 0;

    void add(const PeakTimes& other)
    {
        logic.append(other.logic);
        draw.append(other.draw);
        made += other.made;
        frames += other.frames;
        instructions += other.instructions;
        cycles += other.cycles;
    }
};

bench::HardwareCounters& counters()
{
    static bench::HardwareCounters counters;
    return counters;
}

void peakLoad(bench::PeakScene& peak, PeakTimes& out, int warmUp = kWarmUpFrames, int frames = kPeakFrames)
{
    eng::Director* director = eng::Director::getInstance();
    for (int i = 0; i < warmUp + frames; ++i) {
        const std::size_t fresh = peak.topUp();
        eng::Renderer* renderer = director->getRenderer();
        director->setRenderer(nullptr);
        const std::uint64_t instructions = counters().instructions();
        const std::uint64_t cycles = counters().cycles();
        counters().start();
        const bench::Timing logic = bench::timeCall([&] { director->mainLoop(1.0f / 60.0f); });
        counters().stop();
        director->setRenderer(renderer);
        const bench::Timing draw = bench::timeCall([&] { director->drawScene(); });
        if (i >= warmUp) {
            out.logic.add(logic);
            out.draw.add(draw);
            out.made += fresh;
            ++out.frames;
            out.instructions += counters().instructions() - instructions;
            out.cycles += counters().cycles() - cycles;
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
        times.add(bench::timeCall([&] { runner.runFrame(); }));
    }
    result = runner.result();
    return times;
}

// (d) The peak scene at 1x, 2x, 4x and 8x its counts: the frame cost should grow about as
// the counts do. The scales take turns in rounds, so that a shared machine's slow spells
// fall on all of them alike. The 8x scene is run again with every pair tested, for
// comparison.
bool scalingRun(app::PilotBattle& runner, Goals& goals)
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
    const double baseWall = times[0].logic.median(bench::Clock::Wall);
    const double baseInstructions = static_cast<double>(times[0].instructions);
    for (std::size_t r = 0; r < std::size(kRows); ++r) {
        char name[64];
        std::snprintf(name, sizeof(name), "(d) peak x%zu%s", kRows[r].scale, kRows[r].broadPhase ? "" : ", all pairs");
        const PeakTimes& t = times[r];
        std::vector<double>& ratios = roundRatios[r];
        std::sort(ratios.begin(), ratios.end());
        std::printf("%s\n    cpu ratio to x1: median %.2f p99 %.2f, rounds' medians %.2f (%.2f-%.2f); wall median %.2f\n"
                    "%s\n    made per frame %.0f, running actions %zu\n",
                    t.logic.line(name).c_str(), t.logic.median() / baseMedian, t.logic.percentile(99.0) / baseP99,
                    ratios[ratios.size() / 2], ratios.front(), ratios.back(),
                    t.logic.median(bench::Clock::Wall) / baseWall, t.draw.line("    draw walk").c_str(),
                    static_cast<double>(t.made) / static_cast<double>(t.frames), actions[r]);
        if (counters().available() && t.frames > 0 && baseInstructions > 0.0) {
            std::printf("    %.3f M instructions a frame (%.2f x the x1), %.2f instructions a cycle\n",
                        static_cast<double>(t.instructions) / static_cast<double>(t.frames) / 1e6,
                        static_cast<double>(t.instructions) / baseInstructions *
                            static_cast<double>(times[0].frames) / static_cast<double>(t.frames),
                        t.cycles > 0 ? static_cast<double>(t.instructions) / static_cast<double>(t.cycles) : 0.0);
        }
    }
    goals.crowdRatio = times[3].logic.median() / baseMedian;
    goals.peakP99 = baseP99;
    return true;
}

// The broad phase's queries over the bare grid's, at 1x and 8x: each frame's pairs found
// both ways from the same state.
bool collisionRun(app::PilotBattle& runner, Goals& goals)
{
    constexpr int kFrames = 240;
    for (const std::size_t scale : {std::size_t{1}, std::size_t{8}}) {
        bench::PeakScene peak(runner, scale);
        if (!peak.build()) {
            return false;
        }
        const bench::CollisionTimes t = bench::collisionBenchmark(peak, kFrames);
        const std::string name = "(e) collision queries x" + std::to_string(scale);
        const double ratio = t.bare.median() > 0.0 ? t.game.median() / t.bare.median() : 0.0;
        std::printf("%s\n%s\n    %zu touching pairs a frame%s; cpu median %.2f x the bare grid's\n",
                    t.game.line(name).c_str(), t.bare.line("    bare uniform grid").c_str(), t.touches,
                    t.sameTouches ? ", the same both ways" : ", NOT THE SAME both ways", ratio);
        goals.gridRatio = std::max(goals.gridRatio, ratio);
    }
    return true;
}

void printHelp()
{
    std::printf("usage: tank_bench [--peak N | --scaling | --collision | --draw] [ASSET_DIR]\n"
                "  (no option)   every row: waves, peak scene, drawing, scaling, collision, whole level\n"
                "  --peak N      only the peak scene at N times its counts, for a profiler\n"
                "  --scaling     only the scaling rows (d)\n"
                "  --collision   only the collision rows (e), the broad phase against a bare grid\n"
                "  --draw        only the waves (a) and the drawing rows, for a profiler\n"
                "  --help        this text\n"
                "Every row is timed per frame in the thread's CPU time and on the wall clock; the\n"
                "machine's load average is printed with the figures, and the goals at the end.\n");
}

} // namespace

int main(int argc, char** argv)
{
    std::size_t onlyPeak = 0;
    bool onlyScaling = false;
    bool onlyCollision = false;
    bool onlyDraw = false;
    if (argc > 1 && (std::string(argv[1]) == "--help" || std::string(argv[1]) == "-h")) {
        printHelp();
        return 0;
    }
    if (argc > 2 && std::string(argv[1]) == "--peak") {
        onlyPeak = static_cast<std::size_t>(std::max(1, std::atoi(argv[2])));
        argc -= 2;
        argv += 2;
    } else if (argc > 1 && (std::string(argv[1]) == "--scaling" || std::string(argv[1]) == "--collision")) {
        onlyScaling = std::string(argv[1]) == "--scaling";
        onlyCollision = !onlyScaling;
        --argc;
        ++argv;
    } else if (argc > 1 && std::string(argv[1]) == "--draw") {
        onlyDraw = true;
        --argc;
        ++argv;
    }
    if (argc > 1 && argv[1][0] == '-') {
        std::fprintf(stderr, "tank_bench: unknown option %s (see --help)\n", argv[1]);
        return 2;
    }
    // The game looks files up from its own search paths, so a folder given relative to
    // here is made absolute first.
    std::error_code error;
    const std::filesystem::path given = argc > 1 ? argv[1] : TANK_BENCH_ASSET_DIR;
    const std::string assets = std::filesystem::absolute(given, error).lexically_normal().string();
    if (error || !std::filesystem::is_directory(assets, error)) {
        std::fprintf(stderr, "tank_bench: no asset folder at %s\n", given.string().c_str());
        return 2;
    }
    std::printf("machine: nproc %u, %s, %s\n", bench::processorCount(), bench::cpuModel().c_str(),
                bench::loadAverage().c_str());
    std::printf("counters: %s\n", counters().available() ? "instructions and cycles" : counters().why().c_str());
    // What timing an empty call reads: the clocks' own cost, inside every figure below.
    bench::FrameTimes empty;
    for (int i = 0; i < 1000; ++i) {
        empty.add(bench::timeCall([] {}));
    }
    std::printf("clocks: an empty timed call reads %.2f us of cpu, %.2f us on the wall (median)\n", empty.median(),
                empty.median(bench::Clock::Wall));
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

    Goals goals;
    if (onlyScaling || onlyCollision) {
        const bool ok = onlyScaling ? scalingRun(*runner, goals) : collisionRun(*runner, goals);
        goals.print();
        return ok ? 0 : 1;
    }

    const bench::FrameTimes wave = ordinaryWave(*runner);
    std::printf("%s\n", wave.line("(a) wave, map 3 level 6").c_str());
    bench::SoftwareDraw waveDrawing;
    ordinaryWave(*runner, &waveDrawing);
    std::printf("%s\n    %.0f SDL calls a frame\n", waveDrawing.times().line("draw: wave in software").c_str(),
                waveDrawing.callsPerFrame());
    bench::SoftwareDraw pairs(true);
    ordinaryWave(*runner, &pairs);
    std::printf("%s\n%s  ratio (median, p99) %.2f, %.2f\n", pairs.times().line("draw: wave, paired, as drawn").c_str(),
                pairs.uncachedTimes().line("draw: wave, turns not cached").c_str(),
                pairs.uncachedTimes().median() / pairs.times().median(),
                pairs.uncachedTimes().percentile(99.0) / pairs.times().percentile(99.0));
    goals.waveDrawP99 = waveDrawing.times().percentile(99.0);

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
    goals.drawRatio = bench::drawBenchmarks(peak, kDrawFrames);
    if (onlyDraw) {
        goals.print();
        return 0;
    }
    if (!scalingRun(*runner, goals)) {
        std::fprintf(stderr, "tank_bench: the scaled peak scene cannot be built\n");
        return 1;
    }
    if (!collisionRun(*runner, goals)) {
        std::fprintf(stderr, "tank_bench: the collision scene cannot be built\n");
        return 1;
    }

    app::PilotBattle::Result level;
    const bench::FrameTimes whole = wholeLevel(*runner, level);
    std::printf("%s\n", whole.line("(c) whole level, map 1 level 1").c_str());
    std::printf("    %.0f x real time in cpu time, %.0f x on the wall (game seconds per second of frames, "
                "start-up excluded)\n",
                whole.mean() > 0.0 ? 1e6 / 60.0 / whole.mean() : 0.0,
                whole.mean(bench::Clock::Wall) > 0.0 ? 1e6 / 60.0 / whole.mean(bench::Clock::Wall) : 0.0);
    std::printf("    level: %s after %.1f s of play, %d kills\n",
                level.outcome == app::BattleOutcome::Won ? "won" : level.outcome == app::BattleOutcome::Lost ? "lost"
                                                                                                             : "undecided",
                static_cast<double>(level.playTime), level.kills);
    goals.print();
    return 0;
}
