/*
 * Runs the thunder ball on two independent clocks: an action sequence on the sprite for its looks
 * and its end, and a repeating timer for its strikes. The sequence finishes by erasing the ball
 * through BulletController.
 */
#include "Entities/Skill3Bullet.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/EnemyController.h"
#include "Entities/FrameAnimation.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"

namespace {

constexpr const char* kFrames = "thunder_ball_%d.png";
constexpr float kFrameDelay = 0.1f;
constexpr unsigned kGrowLoops = 16;

// Frames first..last that last their full time even when some pictures are missing.
eng::Ptr<eng::ActionInterval> frames(int first, int last)
{
    const float duration = kFrameDelay * static_cast<float>(last - first + 1);
    // The delay runs beside the animation, so the step lasts as long as the longer of the two.
    return eng::Spawn::create(FrameAnimation::animate(kFrames, first, last, kFrameDelay),
                              eng::DelayTime::create(duration));
}

eng::Vec2 jitter(int spread)
{
    const int x = eng::Random::rangeInt(-spread, spread);
    const int y = eng::Random::rangeInt(-spread, spread);
    return {static_cast<float>(x), static_cast<float>(y)};
}

} // namespace

eng::Ptr<Skill3Bullet> Skill3Bullet::create() { return eng::createWithInit<Skill3Bullet>(); }

bool Skill3Bullet::init()
{
    if (!initRow(ProjectileRows::kSkill3Bullet)) {
        return false;
    }
    runLife();
    // Clears a timer of the same key first, so that strikes never run twice over.
    unschedule("attacked");
    schedule([this](float) { attacked(); }, kStrikeInterval, "attacked");
    return true;
}

void Skill3Bullet::runLife()
{
    // The callback holds this reference, so the ball is still alive when erase is called.
    const eng::Ptr<Skill3Bullet> self(this);
    // 0.4 s, then 16 loops of 0.3 s (4.8 s), then 0.3 s make the 5.5 s of kLife; change them
    // together.
    sprite->runAction(eng::Sequence::create(
        eng::Spawn::create(eng::DelayTime::create(0.4f), frames(1, 4)),
        eng::Spawn::create(eng::Repeat::create(frames(5, 7), kGrowLoops), eng::ScaleTo::create(4.5f, 1.5f)),
        eng::Spawn::create(eng::ScaleTo::create(0.3f, 0.0f), frames(8, 10)),
        eng::CallFunc::create([self] { BulletController::erase(self.get()); })));
}

void Skill3Bullet::attacked()
{
    auto& enemies = BattleState::current().enemy.enemies;
    // Goes backwards and checks the bound again because a strike may shorten the list: if it drops
    // from 5 to 3 at i = 4, i = 3 is skipped and 2 comes next.
    for (int i = static_cast<int>(enemies.size()) - 1; i >= 0; --i) {
        if (static_cast<std::size_t>(i) >= enemies.size()) {
            continue;
        }
        const eng::Ptr<Enemy> enemy = enemies[static_cast<std::size_t>(i)];
        if (!enemy || !enemy->alive() || !touches(*enemy)) {
            continue;
        }
        if (enemy->hurt(_damage)) {
            Battle::running().createExplosion(enemy->getPosition() + jitter(10));
            Battle::running().countKill(enemy->type);
            Battle::running().playSound("sounds/big_explode.mp3");
        } else {
            Battle::running().createExplosion(enemy->getPosition() + jitter(20));
        }
    }
}
