#include "tests/game/Entities/BattleFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BroadPhase.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EnemyController.h"
#include "Controller/GameController.h"

#include "engine/platform/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <sstream>
#include <string>

namespace {

using battle_test::BattleFixture;

class BroadPhaseTest : public BattleFixture {
protected:
    // A crowded random battle: enemies of every size, some dying, some off the play area,
    // shots of each player kind (piercing ones included) and shells that may or may not be
    // shot down, all packed close enough that most shots have several targets.
    void buildScene(unsigned seed)
    {
        // A fresh generator for each call makes both runs of one seed draw the same scene.
        std::mt19937 random(seed);
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        auto pick = [&](std::initializer_list<int> codes) {
            // The list must not be empty, since size() - 1 would wrap around to a huge upper
            // bound.
            return *(codes.begin() + std::uniform_int_distribution<std::size_t>(0, codes.size() - 1)(random));
        };
        for (int i = 0; i < 40; ++i) {
            // Enemies 0, 10, 20 and 30 get a zero radius, which covers bodies that are mere
            // points.
            const float radius = i % 10 == 0 ? 0.0f : real(5.0f, 90.0f);
            battle_test::TestEnemy* enemy =
                placeEnemy(pick({1003, 1004, 1005}), {real(-250.0f, 1050.0f), real(60.0f, 700.0f)}, real(1.0f, 60.0f), radius);
            // Enemies 0, 13, 26 and 39 are already dying when the first frame starts.
            if (i % 13 == 0) {
                enemy->startDying();
            }
        }
        for (int i = 0; i < 80; ++i) {
            const eng::Vec2 at{real(-220.0f, 1020.0f), real(-210.0f, 700.0f)};
            BulletController::spawnBullet(pick({101, 102, 103, 106, 107}), at, {real(-60.0f, 60.0f), real(-60.0f, 300.0f)});
        }
        for (int i = 0; i < 80; ++i) {
            const eng::Vec2 at{real(-100.0f, 900.0f), real(40.0f, 600.0f)};
            BulletController::spawnBullet(pick({109, 110, 111, 112, 113}), at, {real(-60.0f, 60.0f), real(-300.0f, 0.0f)});
        }
    }

    // Everything the passes did, in the order they did it, and what is left.
    std::string play(unsigned seed, bool broad)
    {
        BattleState::current().collision.broadPhase = broad;
        eng::Random::seed(seed);
        if (tank) {
            tank->removeFromParentAndCleanup(true);
        }
        makeTank({400, 64});
        buildScene(seed);
        std::ostringstream trace;
        for (int frame = 0; frame < 6; ++frame) {
            GameController::update(1.0f / 60.0f, tank);
            for (const battle_test::Explosion& e : explosions) {
                trace << e.kind << ' ' << e.position.x << ',' << e.position.y << ';';
            }
            for (const std::string& s : sounds) {
                trace << s << ';';
            }
            trace << "combos " << combos << " tank " << tank->getHp() << '\n';
            explosions.clear();
            sounds.clear();
            for (const eng::Ptr<Enemy>& e : BattleState::current().enemy.enemies) {
                trace << e->getHp() << (e->alive() ? '+' : '-') << ' ';
            }
            for (const auto* list : {&BattleState::current().bullet.playerbullets, &BattleState::current().bullet.emenysbullets}) {
                trace << '|';
                for (const eng::Ptr<Bullet>& b : *list) {
                    trace << b->type << '@' << b->getPosition().x << ',' << b->getPosition().y << ' ';
                }
            }
            trace << "| drops " << BattleState::current().drop.drops.size() << '\n';
        }
        BulletController::clear();
        EnemyController::clear();
        DropController::clear();
        combos = 0;
        return trace.str();
    }
};

TEST_F(BroadPhaseTest, GivesTheSameHitsInTheSameOrderAsEveryPair)
{
    for (unsigned seed = 1; seed <= 25; ++seed) {
        SCOPED_TRACE(seed);
        const std::string allPairs = play(seed, false);
        const std::string broad = play(seed, true);
        ASSERT_EQ(broad, allPairs);
        // The scenes are busy enough to mean something.
        EXPECT_NE(allPairs.find("bullet "), std::string::npos);
        // play writes an explosion's kind followed by a space, so this needs at least one small
        // blast in the trace.
        EXPECT_NE(allPairs.find("small "), std::string::npos);
    }
}

// The grid alone: every member that touches a probe comes out, each once, highest first;
// an emptied slot never comes out, and the walk stops when told to. The first probes test
// the members directly and the later ones read the cells, the switch the sooner the more
// members there are.
TEST_F(BroadPhaseTest, WalksEachTouchingMemberOnceHighestFirst)
{
    for (const int count : {4, 48, 120}) {
        SCOPED_TRACE(count);
        EnemyController::clear();
        std::mt19937 random(3);
        auto real = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
        for (int i = 0; i < count; ++i) {
            const float radius = i % 7 == 0 ? 0.0f : real(1.0f, 130.0f);
            placeEnemy(1003, {real(-300.0f, 1100.0f), real(-250.0f, 750.0f)}, 10.0f, radius);
        }
        const auto& members = BattleState::current().enemy.enemies;
        BroadPhase grid;
        grid.build(members);
        grid.vacate(5);
        int touching = 0;
        for (int probeNumber = 0; probeNumber < 400; ++probeNumber) {
            Bullet* probe = BulletController::spawnBullet(101, {real(-300.0f, 1100.0f), real(-250.0f, 750.0f)}, {0.0f, 1.0f});
            ASSERT_NE(probe, nullptr);
            probe->radius = probeNumber % 9 == 0 ? 0.0f : real(1.0f, 80.0f);
            std::vector<int> walked;
            grid.forEachCandidate(*probe, [&](int index) {
                walked.push_back(index);
                return true;
            });
            ASSERT_TRUE(std::is_sorted(walked.begin(), walked.end(), std::greater<>()));
            ASSERT_EQ(std::adjacent_find(walked.begin(), walked.end()), walked.end()) << "a member came out twice";
            EXPECT_EQ(std::find(walked.begin(), walked.end(), 5), walked.end());
            for (int m = 0; m < static_cast<int>(members.size()); ++m) {
                if (m != 5 && probe->touches(*members[static_cast<std::size_t>(m)])) {
                    ++touching;
                    EXPECT_NE(std::find(walked.begin(), walked.end(), m), walked.end()) << "probe " << probeNumber;
                }
            }
            if (walked.size() >= 2) {
                std::vector<int> first;
                grid.forEachCandidate(*probe, [&](int index) {
                    first.push_back(index);
                    return first.size() < 2;
                });
                EXPECT_EQ(first, std::vector<int>(walked.begin(), walked.begin() + 2)) << "a walk told to stop goes on";
            }
        }
        EXPECT_GT(touching, count * 3); // crowded enough that many probes touch something
    }
}

} // namespace
