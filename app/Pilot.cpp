#include "app/Pilot.h"

#include "Controller/Battle.h"
#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/EnemyController.h"
#include "Entities/LightningBoss.h"
#include "Entities/Player.h"
#include "Screens/GameScene.h"
#include "Screens/PayLayer.h"
#include "Screens/SkillTable.h"
#include "Systems/Global.h"
#include "Systems/PaySystem.h"
#include "Widgets/Joystick.h"
#include "Widgets/MaskLayer.h"

#include "engine/labels/LabelAtlas.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace app {

namespace {

constexpr float kFrameSeconds = 1.0f / 60.0f;
constexpr float kGroundY = 64.0f;
constexpr float kBulletSpeed = 600.0f;
constexpr float kTankSpeed = 200.0f;
// The scope's reach and how the stick maps a finger to it.
constexpr float kScopeMinX = 60.0f;
constexpr float kScopeMaxX = 760.0f;
constexpr float kScopeMinY = 64.0f;
constexpr float kScopeMaxY = 400.0f;
constexpr float kStickGain = 3.0f;
constexpr float kScopeOriginX = 400.0f;
// What the pilot looks at: threats that land within this many seconds.
constexpr float kThreatHorizon = 2.5f;
constexpr float kMargin = 6.0f;
constexpr int kCreeperKind = 1007;
constexpr std::uint64_t kTapInterval = 30;
// Skills: one tap at most this often, and the crowd each one is worth.
constexpr std::uint64_t kSkillInterval = 60;
constexpr int kCrowdForMissiles = 3;
constexpr int kCrowdForFireRain = 5;
// A skilled pilot spends a skill on aircraft only below this share of its hit points.
constexpr float kDangerHp = 0.5f;
constexpr int kCrowdForThunder = 3;
// The thunder ball: where the skill makes it and how far it reaches (plus the target's radius).
constexpr eng::Vec2 kThunderPoint{400.0f, 300.0f};
constexpr float kThunderReach = 160.0f;
// Finger moves smaller than this are not made: the basic pilot's, and the skilled one's,
// whose scope may sit right beside the tank where a small move turns the guns a lot.
constexpr float kBasicFingerStep = 0.25f;
constexpr float kSkilledFingerStep = 0.002f;
// The win is saved three seconds after the boss's last blast; wait a little past it.
constexpr std::uint64_t kWinSettleFrames = 210;

// The bounds are exclusive and tighter than the scope's reach at the bottom: an aircraft at y 80
// or lower is neither a target nor part of a crowd.
bool onScreen(const eng::Vec2& p) { return p.x > 20.0f && p.x < 780.0f && p.y > 80.0f && p.y < 470.0f; }

eng::Vec2 clampScope(const eng::Vec2& p)
{
    return {std::clamp(p.x, kScopeMinX, kScopeMaxX), std::clamp(p.y, kScopeMinY, kScopeMaxY)};
}

// A null boss or one of another class fails the cast and gives false, so a true result also tells
// the caller that the pointer can be used.
bool lightningStands(const Enemy* boss)
{
    const auto* lightning = dynamic_cast<const LightningBoss*>(boss);
    if (lightning == nullptr || !lightning->alive()) {
        return false;
    }
    const auto shown = [](const eng::Node* n) { return n != nullptr && n->isVisible(); };
    return shown(lightning->getWarning()) || shown(lightning->getThunder());
}

eng::Vec2 middleOf(const eng::Node& node)
{
    const eng::Size size = node.getContentSize();
    return node.convertToWorldSpace({size.width / 2.0f, size.height / 2.0f});
}

bool withinThunder(const Enemy& enemy)
{
    return (enemy.getPosition() - kThunderPoint).length() < kThunderReach + enemy.radius;
}

} // namespace

// A scope at (700, 300) needs the finger 100 points right of the stick's base and 100 above it:
// (700 - 400) / 3 and 300 / 3.
eng::Vec2 Pilot::fingerFor(const eng::Vec2& scope)
{
    const eng::Vec2 base = Joystick::kBasePoint;
    return {base.x + (scope.x - kScopeOriginX) / kStickGain, base.y + scope.y / kStickGain};
}

std::vector<TouchInput> Pilot::decide(std::uint64_t frame)
{
    std::vector<TouchInput> out;
    const GameScene* scene = GameScene::getInstance();
    if (scene == nullptr) {
        return out;
    }
    updateOutcome(frame, *scene);
    if (_outcome != BattleOutcome::Playing) {
        return release(frame);
    }
    if (relive(frame, *scene, out)) {
        return out;
    }
    const MaskLayer* guide = scene->getGuideLayer();
    if (guide != nullptr && guide->isGuideActive()) {
        // The guide waits for any tap; one every half second until it goes.
        if (!_tapped || frame >= _lastTap + kTapInterval) {
            tap(frame, kTapFinger, kTapPoint, out);
            _tapped = true;
            _lastTap = frame;
        }
        return out;
    }
    if (answerOffer(frame, *scene, out)) {
        return out;
    }
    if (!Global::isGamePause) {
        steer(frame, *scene, out);
        useSkills(frame, *scene, out);
    }
    remember(*scene);
    return out;
}

std::vector<TouchInput> Pilot::release(std::uint64_t frame)
{
    std::vector<TouchInput> out;
    if (_holding) {
        out.push_back({frame, TouchPhase::Ended, kStickFinger, _finger});
        _holding = false;
        // Clearing this makes the next steer() send a move even if the finger would hardly shift.
        _commanded = false;
    }
    return out;
}

void Pilot::updateOutcome(std::uint64_t frame, const GameScene& scene)
{
    if (_outcome != BattleOutcome::Playing) {
        return;
    }
    // The tank's death is the loss even where the scene has not seen it yet, unless the
    // pilot pays for a relive. Once the boss is down the level is won whatever happens to
    // the tank (the first pilot called that a loss).
    const Player* tank = scene.getTank();
    const bool wonAnyway = _style == PilotStyle::Skilled && Battle::running().isBossDead() && tank != nullptr;
    if ((Battle::running().isGameOver() || tank == nullptr || !tank->alive()) && !wonAnyway) {
        // A battle that shows its game-over dialog has no relive to offer.
        if (tank == nullptr || !takesRelive(Global::data.gold) || scene.getGameOverDialog() != nullptr) {
            _outcome = BattleOutcome::Lost;
            _decidedFrame = frame;
        } else {
            _awaitingRelive = true;
        }
        return;
    }
    if (_awaitingRelive && tank->alive()) {
        // Back from the relive offer.
        ++_relives;
        _awaitingRelive = false;
    }
    const Enemy* boss = scene.getBoss();
    if (Battle::running().isBossDead() && (boss == nullptr || boss->destory())) {
        if (_wonFrames++ == 0) {
            _decidedFrame = frame;
        }
        if (_wonFrames >= kWinSettleFrames) {
            _outcome = BattleOutcome::Won;
        }
    }
}

bool Pilot::takesRelive(int gold) const
{
    return _style == PilotStyle::Skilled && gold >= PayLayer::goldCost(PAY_RELIVE);
}

bool Pilot::relive(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out)
{
    if (!_awaitingRelive) {
        return false;
    }
    const PayLayer* offer = scene.getReliveOffer();
    if (offer != nullptr && offer->isRunning() && offer->getParent() != nullptr && offer->getOkButton() != nullptr) {
        tapButton(frame, *offer->getOkButton(), out);
    }
    return true;
}

const Enemy* Pilot::pickTarget(const GameScene& scene) const
{
    const Player* tank = scene.getTank();
    const float tankX = tank != nullptr ? tank->getPositionX() : kScopeOriginX;
    const Enemy* best = nullptr;
    float bestScore = -1e9f;
    for (const eng::Ptr<Enemy>& enemy : BattleState::current().enemy.enemies) {
        if (!enemy || !enemy->alive() || !onScreen(enemy->getPosition())) {
            continue;
        }
        const eng::Vec2 p = enemy->getPosition();
        // Low and close aircraft hit hardest; a diver and the boss come first.
        float score = 300.0f - std::fabs(p.x - tankX) * 0.3f + (480.0f - p.y) * 0.2f;
        if (enemy->type == kCreeperKind) {
            score += 1000.0f;
        } else if (enemy->type > EnemyController::kBossKindBase) {
            score += 500.0f;
        }
        if (score > bestScore) {
            bestScore = score;
            best = enemy.get();
        }
    }
    return best;
}

eng::Vec2 Pilot::aimPoint(const Enemy& target) const
{
    const eng::Vec2 p = target.getPosition();
    const Player* tank = Player::getInstance();
    const eng::Vec2 from = tank != nullptr ? tank->getPosition() : eng::Vec2{kScopeOriginX, kGroundY};
    // The flight time uses the present distance, not the one at the meeting point. A target 300
    // points away gives 0.5 s, so one moving left at 80 points per second is aimed at 40 points to
    // its left. A target with no stored position has zero speed and is aimed at directly.
    const float flight = (p - from).length() / kBulletSpeed;
    return p + velocityOf(&target, p) * flight;
}

std::vector<Pilot::Threat> Pilot::threats(const GameScene& scene) const
{
    std::vector<Threat> found;
    const Player* tank = scene.getTank();
    const float tankRadius = tank != nullptr ? tank->radius : 50.0f;
    const auto falling = [&](const void* thing, const eng::Vec2& p, const eng::Vec2& fallback, float radius) {
        eng::Vec2 v = velocityOf(thing, p);
        if (v.x == 0.0f && v.y == 0.0f) {
            v = fallback;
        }
        if (v.y >= -1.0f) {
            // Hanging or climbing: only a threat when it is already next to the tank.
            if (p.y - kGroundY < tankRadius + radius) {
                found.push_back({p.x, tankRadius + radius + kMargin, 0.0f});
            }
            return;
        }
        const float seconds = std::max(0.0f, (p.y - kGroundY) / -v.y);
        if (seconds <= kThreatHorizon) {
            found.push_back({p.x + v.x * seconds, tankRadius + radius + kMargin, seconds});
        }
    };
    for (const eng::Ptr<Bullet>& bullet : BattleState::current().bullet.emenysbullets) {
        if (bullet) {
            falling(bullet.get(), bullet->getPosition(), bullet->getVector(), bullet->radius);
        }
    }
    for (const eng::Ptr<Enemy>& enemy : BattleState::current().enemy.enemies) {
        if (enemy && enemy->alive() && enemy->type == kCreeperKind) {
            falling(enemy.get(), enemy->getPosition(), {}, enemy->radius);
        }
    }
    const Enemy* boss = scene.getBoss();
    if (lightningStands(boss)) {
        // The bolt hurts only right under the boss: just past it the guns still reach the boss.
        constexpr float kLookAhead = 0.15f;
        const float x = boss->getPositionX() + velocityOf(boss, boss->getPosition()).x * kLookAhead;
        found.push_back({x, tankRadius + kMargin, 0.0f});
    }
    return found;
}

float Pilot::chooseTankX(float tankX, float targetX, const std::vector<Threat>& found) const
{
    // Danger of driving from here to x: each point of the way is checked when the tank gets there.
    const auto danger = [&](float x) {
        // Seven points are checked, both ends included. Driving from 200 to 500 takes 1.5 s, so
        // they lie 50 points and 0.25 s apart.
        constexpr int kSamples = 6;
        float sum = 0.0f;
        for (int k = 0; k <= kSamples; ++k) {
            const float at = tankX + (x - tankX) * static_cast<float>(k) / kSamples;
            const float when = std::fabs(at - tankX) / kTankSpeed;
            for (const Threat& t : found) {
                const bool under = std::fabs(t.landingX - at) < t.halfWidth;
                // On the way a threat matters only if it lands within 0.35 s of the tank's
                // passing. At the last point the tank stays, so everything landing from half a
                // second before arrival onwards counts.
                const bool meets = k == kSamples ? when <= t.seconds + 0.5f : std::fabs(when - t.seconds) < 0.35f;
                if (under && meets) {
                    // Sooner landings weigh more: 3.3 for one landing now, 0.77 for one in a
                    // second. The 0.3 keeps the result finite at zero seconds.
                    sum += 1.0f / (0.3f + t.seconds);
                }
            }
        }
        return sum;
    };
    const float wanted = std::clamp(targetX, kScopeMinX, kScopeMaxX);
    // The sum only grows by positive terms, so it is exactly zero when no threat is met.
    if (danger(wanted) == 0.0f) {
        return wanted;
    }
    float best = wanted;
    float bestCost = 1e9f;
    std::vector<float> candidates;
    for (float x = kScopeMinX; x <= kScopeMaxX; x += 10.0f) {
        candidates.push_back(x);
    }
    // Just clear of each threat is where the guns lose the least.
    for (const Threat& t : found) {
        // The extra point puts the tank outside the strict half-width test. A landing at 400 with
        // half width 60 offers 339 and 461; a side beyond the scope's reach is dropped.
        for (const float x : {t.landingX - t.halfWidth - 1.0f, t.landingX + t.halfWidth + 1.0f}) {
            if (x >= kScopeMinX && x <= kScopeMaxX) {
                candidates.push_back(x);
            }
        }
    }
    for (const float x : candidates) {
        // One hit due in 1 s costs about 7.7, while 100 points away from the wanted x cost 1 and
        // 100 points of driving 0.2. A hit due in 2.5 s costs about 3.6, so a long detour can cost
        // more than it.
        const float cost = 10.0f * danger(x) + std::fabs(x - wanted) * 0.01f + std::fabs(x - tankX) * 0.002f;
        if (cost < bestCost) {
            bestCost = cost;
            best = x;
        }
    }
    return best;
}

void Pilot::steer(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out)
{
    const Player* tank = scene.getTank();
    if (tank == nullptr || !tank->alive()) {
        return;
    }
    const Enemy* target = pickTarget(scene);
    const eng::Vec2 aim = target != nullptr ? aimPoint(*target) : eng::Vec2{kScopeOriginX, 300.0f};
    const float tankX = chooseTankX(tank->getPositionX(), aim.x, threats(scene));
    if (_style == PilotStyle::Skilled) {
        _wantedScope = clampScope(skilledScope(*tank, tankX, aim));
    } else {
        // Dodging wins over aiming: the tank drives under the scope.
        const eng::Vec2 scope = std::fabs(tankX - aim.x) > 30.0f ? eng::Vec2{tankX, aim.y} : aim;
        _wantedScope = clampScope(scope);
    }

    // A finger that lost the stick (a battle that swallowed it) takes hold again.
    const eng::Node* shown = tank->getScope();
    if (_holding && _commanded && shown != nullptr && (shown->getPosition() - _commandedScope).length() > 3.0f) {
        out.push_back({frame, TouchPhase::Ended, kStickFinger, _finger});
        _holding = false;
    }
    if (!_holding) {
        out.push_back({frame, TouchPhase::Began, kStickFinger, kStickGrip});
        _finger = kStickGrip;
        _holding = true;
    }
    const eng::Vec2 finger = fingerFor(_wantedScope);
    const float step = _style == PilotStyle::Skilled ? kSkilledFingerStep : kBasicFingerStep;
    if ((finger - _finger).length() > step || !_commanded) {
        out.push_back({frame, TouchPhase::Moved, kStickFinger, finger});
        _finger = finger;
        _commandedScope = Joystick::scopePointFor(finger);
        _commanded = true;
    }
}

eng::Vec2 Pilot::skilledScope(const Player& tank, float tankX, const eng::Vec2& aim)
{
    const int kind = tank.getTankType() * 10 + tank.getTankLevel();
    if (kind != _gunsFor) {
        _guns = PilotAim::gunsByDamage(tank.getTankType(), tank.getTankLevel());
        _gunsFor = kind;
    }
    const eng::Sprite* centre = tank.getGun(Player::Gun::Centre);
    const float rotation = centre != nullptr ? centre->getRotation() : 0.0f;
    return PilotAim::plan(tank.getPosition(), tankX, aim, _guns, rotation).scope;
}

void Pilot::tap(std::uint64_t frame, int finger, const eng::Vec2& at, std::vector<TouchInput>& out)
{
    out.push_back({frame, TouchPhase::Began, finger, at});
    out.push_back({frame, TouchPhase::Ended, finger, at});
}

bool Pilot::answerOffer(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out)
{
    for (const PayLayer* offer : {scene.getGuideOffer(), scene.getSkillOffer()}) {
        if (offer == nullptr || !offer->isRunning() || offer->getParent() == nullptr) {
            continue;
        }
        // Gifts have no close button; the pilot never spends gold on anything else.
        const eng::Node* button = offer->getCloseButton() != nullptr && offer->getCloseButton()->isVisible()
                                      ? static_cast<const eng::Node*>(offer->getCloseButton())
                                      : offer->getOkButton();
        if (button != nullptr) {
            tapButton(frame, *button, out);
        }
        return true;
    }
    return false;
}

void Pilot::tapButton(std::uint64_t frame, const eng::Node& button, std::vector<TouchInput>& out)
{
    if (_tapped && frame < _lastTap + kTapInterval) {
        return;
    }
    tap(frame, kButtonFinger, middleOf(button), out);
    _tapped = true;
    _lastTap = frame;
}

Pilot::SkillMoment Pilot::skillMoment(const GameScene& scene) const
{
    SkillMoment moment;
    for (const eng::Ptr<Enemy>& enemy : BattleState::current().enemy.enemies) {
        if (enemy && enemy->alive() && enemy->type <= EnemyController::kBossKindBase && onScreen(enemy->getPosition())) {
            ++moment.crowd;
            moment.crowdInThunderReach += withinThunder(*enemy) ? 1 : 0;
        }
    }
    const Enemy* boss = scene.getBoss();
    moment.bossHere = boss != nullptr && boss->alive() && onScreen(boss->getPosition());
    moment.bossInThunderReach = moment.bossHere && withinThunder(*boss);
    const Player* tank = scene.getTank();
    moment.inDanger = tank != nullptr && tank->getMaxHp() > 0.0f && tank->getHp() < tank->getMaxHp() * kDangerHp;
    return moment;
}

std::array<bool, 3> Pilot::skillsWorth(const SkillMoment& m) const
{
    if (_style == PilotStyle::Basic) {
        // Missile fan on a crowd or the boss, fire rain on a big crowd, thunder on the boss.
        return {m.crowd >= kCrowdForMissiles || m.bossHere, m.crowd >= kCrowdForFireRain, m.bossHere};
    }
    // The stocks are for the boss: the fan and the rain whenever it is here, the ball when
    // it reaches it. Aircraft get them only when the tank is in danger.
    return {m.bossHere || (m.inDanger && m.crowd >= kCrowdForMissiles),
            m.bossHere || (m.inDanger && m.crowd >= kCrowdForFireRain),
            m.bossInThunderReach || (!m.bossHere && m.inDanger && m.crowdInThunderReach >= kCrowdForThunder)};
}

void Pilot::useSkills(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out)
{
    if (Battle::running().isBossDead() || Battle::running().isGameOver() || (_usedSkill && frame < _lastSkill + kSkillInterval)) {
        return;
    }
    const std::array<bool, GameScene::kSkillCount> worth = skillsWorth(skillMoment(scene));
    for (int skill = 0; skill < GameScene::kSkillCount; ++skill) {
        // An empty stock would open the offer instead: never tapped.
        if (!worth[static_cast<std::size_t>(skill)] || Global::data.*kSkillTable[static_cast<std::size_t>(skill)].stock < 1) {
            continue;
        }
        const eng::LabelAtlas* label = scene.getStockLabel(skill);
        const auto* button = label != nullptr ? dynamic_cast<const eng::ui::Widget*>(label->getParent()) : nullptr;
        if (button == nullptr || !button->isEnabled() || !button->isVisible()) {
            continue;
        }
        tap(frame, kButtonFinger, middleOf(*button), out);
        _usedSkill = true;
        _lastSkill = frame;
        return;
    }
}

// Moving 5 points in a frame gives 300 points per second, and the limit below equals 25 points a
// frame. The address serves only as a key and is not dereferenced.
eng::Vec2 Pilot::velocityOf(const void* thing, const eng::Vec2& now) const
{
    const auto it = _lastPositions.find(thing);
    if (it == _lastPositions.end()) {
        return {};
    }
    const eng::Vec2 v = (now - it->second) * (1.0f / kFrameSeconds);
    // A jump this fast is a new object in an old one's place, not motion.
    constexpr float kFastest = 1500.0f;
    return v.length() > kFastest ? eng::Vec2{} : v;
}

void Pilot::remember(const GameScene&)
{
    _lastPositions.clear();
    for (const eng::Ptr<Enemy>& enemy : BattleState::current().enemy.enemies) {
        if (enemy) {
            _lastPositions[enemy.get()] = enemy->getPosition();
        }
    }
    for (const eng::Ptr<Bullet>& bullet : BattleState::current().bullet.emenysbullets) {
        if (bullet) {
            _lastPositions[bullet.get()] = bullet->getPosition();
        }
    }
}

} // namespace app
