// Plays many pilot battles back to back in one process and checks that memory stays flat
// and that every battle is decided in time.
#include "app/PilotBattle.h"
#include "bench/BenchSupport.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EffectManager.h"
#include "Controller/EnemyController.h"
#include "Screens/GameScene.h"

#include "engine/platform/MissingResources.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

// The seed goes both to the game and to the generator that picks the battles.
struct Settings {
    int battles = 200;
    std::uint64_t seed = 1;
    std::string assets = TANK_BENCH_ASSET_DIR;
    // By default every battle is flown with the strongest tank; "any" draws type and level too.
    bool anyTank = false;
};

// Arguments are read as pairs of key and value, and an unknown key fails at once.
bool parse(int argc, char** argv, Settings& s)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        if (key == "--battles") {
            // atoi gives 0 for text that isn't a number, so such a value becomes one battle.
            s.battles = std::max(1, std::atoi(argv[i + 1]));
        } else if (key == "--seed") {
            s.seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (key == "--tanks") {
            s.anyTank = std::string(argv[i + 1]) == "any";
        } else if (key == "--assets") {
            s.assets = argv[i + 1];
        } else {
            return false;
        }
    }
    // The program name plus whole pairs makes an odd count. With a lone key at the end, argc is
    // even: the loop stops before that key and the parse fails here.
    return argc % 2 == 1;
}

// The largest size each pool and list reached.
class PoolWatch {
public:
    // Called after each frame of the main loop, since a list can swell and empty again within one
    // battle.
    void sample()
    {
        see("enemies", BattleState::current().enemy.enemies.size());
        see("player bullets", BattleState::current().bullet.playerbullets.size());
        see("enemy bullets", BattleState::current().bullet.emenysbullets.size());
        see("drops", BattleState::current().drop.drops.size());
        see("effects", BattleState::current().effect.effects.size());
        see("pool: nighthawk", BattleState::current().enemy._nightawkPool.size());
        see("pool: blackhawk", BattleState::current().enemy._blackawkPool.size());
        see("pool: fodder", BattleState::current().enemy._fodderPool.size());
        see("pool: helicopter", BattleState::current().enemy._helicopterPool.size());
        see("pool: creeper", BattleState::current().enemy._creeperPool.size());
        see("pool: gold", BattleState::current().drop._goldPools.size());
        see("pool: speed lines", BattleState::current().effect._linePools.size());
        see("pool: small explosions", BattleState::current().explosion._smallExplosionPool.size());
        see("pool: big explosions", BattleState::current().explosion._bigExplosionPool.size());
        see("pool: bullet explosions", BattleState::current().explosion._bulletExplosionPool.size());
    }
    void print() const
    {
        for (const auto& [name, size] : _largest) {
            std::printf("  %-24s %zu\n", name.c_str(), size);
        }
    }

private:
    void see(const std::string& name, std::size_t size)
    {
        // A name seen for the first time starts at 0, so a pool that stayed empty is still
        // printed. The map also sorts the printed lines by name.
        std::size_t& largest = _largest[name];
        largest = std::max(largest, size);
    }
    std::map<std::string, std::size_t> _largest;
};

constexpr double kFramesPerSecond = 60.0;
// Map length units per second, used to turn a map's length into the time a battle may take.
constexpr double kMapSpeed = 40.0;
// Late memory may be at most 5% above the early reading.
constexpr double kAllowedGrowth = 1.05;
// By battle 20 every map, boss and pool has been met: growth after it is growth, not warm-up.
constexpr int kEarlyBattle = 20;

} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    if (!parse(argc, argv, settings)) {
        std::fprintf(stderr, "usage: tank_soak [--battles N] [--seed S] [--tanks best|any] [--assets DIR]\n");
        return 2;
    }
    // Declared before the runner, so it is destroyed after it and outlasts everything the runner
    // does with the path.
    const bench::TempDir data("tank-soak");
    std::unique_ptr<app::PilotBattle> runner = app::PilotBattle::launch(settings.assets, data.path(), settings.seed);
    if (!runner) {
        std::fprintf(stderr, "tank_soak: the game cannot start\n");
        return 1;
    }
    // The harness draws its choices from its own generator, so the game's stays its own.
    std::mt19937_64 choose(settings.seed);
    // Both ends are included: pick(1, 3) gives 1, 2 or 3.
    const auto pick = [&choose](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(choose); };

    PoolWatch pools;
    std::uint64_t peakEarly = 0;
    std::uint64_t heapEarly = 0;
    int won = 0;
    int lost = 0;
    int undecided = 0;
    std::uint64_t totalFrames = 0;
    double slowest = 0.0;
    const auto started = std::chrono::steady_clock::now();
    for (int battle = 1; battle <= settings.battles; ++battle) {
        // Values in braces are evaluated left to right, so map is drawn before level and a seed
        // repeats the same list of battles. Drawing tanks as well takes two more numbers per
        // battle, so the two tank modes meet different maps from the second battle on.
        app::PilotBattle::Setup setup{pick(1, 3), pick(1, 6), 3, 3};
        if (settings.anyTank) {
            setup.tankType = pick(1, 3);
            setup.tankLevel = pick(1, 3);
        }
        // A battle that can't start ends the whole run, without the summary.
        if (!runner->begin(setup)) {
            std::fprintf(stderr, "tank_soak: battle %d cannot start\n", battle);
            return 1;
        }
        // One frame is steered and run before the result is read, because the map length in it
        // sets the limit below. A length of 4000 allows 2 * 4000 / 40 * 60 = 12000 frames, or 200
        // seconds.
        runner->steerFrame();
        runner->runFrame();
        const app::PilotBattle::Result first = runner->result();
        // Twice the map's length in time, and a little for the win to be saved.
        const auto allowed = static_cast<std::uint64_t>(2.0 * first.mapLength / kMapSpeed * kFramesPerSecond);
        // The frame cap lets the run move on from a battle that is never decided. The extra 600
        // frames are ten seconds of game time.
        while (runner->outcome() == app::BattleOutcome::Playing && runner->result().frames < allowed + 600) {
            runner->steerFrame();
            runner->runFrame();
            pools.sample();
        }
        const app::PilotBattle::Result r = runner->result();
        totalFrames += r.frames;
        // The largest share of its allowance that a battle needed; the floor of 1 avoids dividing
        // by zero when the allowance is 0.
        slowest = std::max(slowest, static_cast<double>(r.decidedFrame) / static_cast<double>(std::max<std::uint64_t>(allowed, 1)));
        // The extra frames don't extend the limit: with 12000 allowed, a battle won at frame 12300
        // still counts as late.
        const bool inTime = r.outcome != app::BattleOutcome::Playing && r.decidedFrame <= allowed;
        if (!inTime) {
            // A late battle is counted here and not as won or lost, so the three counts add up to
            // the battles played.
            ++undecided;
            std::printf("battle %3d: map %d level %d tank %d/%d NOT DECIDED in %.0f s (decided at %.1f s)\n", battle,
                        setup.map, setup.level, setup.tankType, setup.tankLevel, static_cast<double>(allowed) / 60.0,
                        static_cast<double>(r.decidedFrame) / 60.0);
            // The scene and the boss may each be absent, so both are checked before being read.
            if (const GameScene* scene = GameScene::getInstance()) {
                const BattleSnapshot b = scene->snapshot();
                const Enemy* boss = scene->getBoss();
                std::printf("    tank %.0f/%.0f, boss %s %.0f/%.0f at (%.0f, %.0f), distance %.0f of %.0f\n",
                            static_cast<double>(b.tankHp), static_cast<double>(b.tankMaxHp),
                            boss != nullptr ? "here" : "none", static_cast<double>(b.bossHp),
                            static_cast<double>(b.bossMaxHp), boss != nullptr ? static_cast<double>(boss->getPositionX()) : 0.0,
                            boss != nullptr ? static_cast<double>(boss->getPositionY()) : 0.0,
                            static_cast<double>(b.mapDistance), static_cast<double>(b.mapLength));
            }
        } else if (r.outcome == app::BattleOutcome::Won) {
            ++won;
        } else {
            ++lost;
        }
        // Setting the variable to anything, even nothing, turns this on. One line per battle shows
        // which count keeps climbing when memory does.
        if (std::getenv("SOAK_TRACE") != nullptr) {
            eng::Director* d = eng::Director::getInstance();
            std::printf("trace %d heap %llu listeners %zu observers %zu actions %zu missing %zu calls %zu\n", battle,
                        static_cast<unsigned long long>(bench::heapInUseBytes()),
                        d->getEventDispatcher()->getListenerCount(),
                        eng::NotificationCenter::getInstance()->getObserverCount(),
                        d->getActionManager()->getNumberOfRunningActions(), eng::MissingResources::names().size(),
                        runner->audio().calls().size());
        }
        // A run of exactly 20 battles prints this once; a shorter one prints it only at its end.
        if (battle == kEarlyBattle || battle == settings.battles) {
            std::printf("after battle %3d: peak resident %llu kB, resident %llu kB, heap in use %llu kB\n", battle,
                        static_cast<unsigned long long>(bench::peakResidentKb()),
                        static_cast<unsigned long long>(bench::residentKb()),
                        static_cast<unsigned long long>(bench::heapInUseBytes() / 1024));
        }
        // These readings are the baseline for the growth check after the loop.
        if (battle == kEarlyBattle) {
            peakEarly = bench::peakResidentKb();
            heapEarly = bench::heapInUseBytes();
        }
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // Read before the report is printed, so the report's own memory isn't in it.
    const std::uint64_t peakLate = bench::peakResidentKb();
    // 3600 frames are one game minute at 60 frames per second.
    std::printf("battles %d: won %d, lost %d, not decided in time %d; %llu frames (%.0f game minutes) in %.1f s\n",
                settings.battles, won, lost, undecided, static_cast<unsigned long long>(totalFrames),
                static_cast<double>(totalFrames) / 3600.0, seconds);
    std::printf("slowest battle took %.0f%% of its allowed time\n", 100.0 * slowest);
    std::printf("largest pools and lists:\n");
    pools.print();
    const std::vector<std::string>& missing = eng::MissingResources::names();
    std::printf("missing resources: %zu\n", missing.size());
    for (const std::string& name : missing) {
        std::printf("  %s\n", name.c_str());
    }

    // Lost battles don't fail the run, only late ones. Missing resources are listed but have no
    // part in the verdict.
    bool ok = undecided == 0;
    // With fewer than 20 battles there is no baseline, so the verdict rests on the battles alone.
    if (settings.battles >= kEarlyBattle && peakEarly > 0) {
        const double growth = static_cast<double>(peakLate) / static_cast<double>(peakEarly);
        // Without an early heap reading the ratio is taken as 1, which leaves the peak to decide.
        const double heapGrowth = heapEarly > 0 ? static_cast<double>(bench::heapInUseBytes()) / static_cast<double>(heapEarly) : 1.0;
        std::printf("peak memory after battle %d vs %d: %+.1f%% (heap in use %+.1f%%)\n", settings.battles,
                    kEarlyBattle, 100.0 * (growth - 1.0), 100.0 * (heapGrowth - 1.0));
        // Each ratio has to stay within the limit by itself: a peak at 1.02 doesn't make up for a
        // heap at 1.08.
        ok = ok && growth <= kAllowedGrowth && heapGrowth <= kAllowedGrowth;
    }
    std::printf("soak %s\n", ok ? "PASSED" : "FAILED");
    // Exit code 0 is a pass and 1 a failed run or start; bad arguments gave 2 earlier.
    return ok ? 0 : 1;
}
