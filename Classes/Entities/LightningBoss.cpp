/*
 * Runs a boss's lightning strike as a chain of timed actions on three child sprites, beside two
 * other attack timers. Each stage starts the next from a callback at the end of its sequence:
 * showLight plays the warning, beginBolt widens the bolt, standBolt swings it while attacked tests
 * for hits, and endLight narrows it and stops the loops. Pictures, delays and damage are read from
 * the LightningLook stored at init, so init must succeed before a strike begins.
 */
#include "Entities/LightningBoss.h"

#include "Controller/Battle.h"
#include "Controller/PlayRules.h"
#include "Entities/FrameAnimation.h"
#include "Systems/GameSettings.h"

#include "engine/actions/Actions.h"

#include <cmath>

namespace {

constexpr const char* kWarningFormat = "lightning_warning_%d.png";
constexpr int kWarningFrames = 4;
constexpr float kWarningPause = 0.2f;
constexpr float kGrowTime = 0.4f;
constexpr float kShrinkTime = 0.5f;
constexpr float kSpread = 0.5f;
constexpr eng::Color3B kRed{255, 0, 0};
constexpr eng::Size kBoltSize{30.0f, 330.0f};

// Frames first..last that last their full time even when some pictures are missing.
eng::Ptr<eng::ActionInterval> frames(const char* format, int first, int last, float delay)
{
    // A spawn lasts as long as its longest member, so the plain delay sets the length: frames 1 to
    // 4 at 0.1 s take 0.4 s however many pictures load.
    const float duration = delay * static_cast<float>(last - first + 1);
    return eng::Spawn::create(FrameAnimation::animate(format, first, last, delay), eng::DelayTime::create(duration));
}

} // namespace

eng::Ptr<eng::Sprite> LightningBoss::makePart(const char* frame, const eng::Vec2& at)
{
    // A missing picture still gives a working (empty) part.
    eng::Ptr<eng::Sprite> part = eng::Sprite::createWithSpriteFrameName(frame);
    if (!part) {
        part = eng::Sprite::create();
    }
    part->setPosition(at);
    part->setVisible(false);
    return part;
}

bool LightningBoss::initLightningBoss(const BossProfile& profile, const LightningLook& look)
{
    if (!initBoss(profile)) {
        return false;
    }
    // Only the address is kept and every strike reads through it, so the look must outlive the
    // boss.
    _look = &look;
    // A strike takes 9.1 s (0.2 pause, 0.4 growing, 8 standing, 0.5 shrinking) plus four warning
    // delays. Delays under 0.725 s therefore fit the shortest 12 s wait, and strikes do not
    // overlap on the shared sprites.
    scheduleAttack("attackLight", 12.0f, 4.0f, [this](float dt) { showLight(dt); });
    scheduleAttack("attack", look.attackTime, kSpread, [this](float dt) {
        playMovement("attack");
        shoot(dt);
    });
    scheduleAttack("attackBomb", look.bombTime, kSpread, [this](float dt) {
        playMovement("move");
        shootBomb(dt);
    });

    _warning = makePart("lightning_warning_1.png", look.warningAt);
    if (look.warningRed) {
        _warning->setColor(kRed);
    }
    addChild(_warning);

    _thunder = makePart(look.thunderFrame, look.thunderAt);
    // With the anchor on the top edge the bolt hangs down from its point, and scaling in x keeps
    // it centred there.
    _thunder->setAnchorPoint({0.5f, 1.0f});
    if (look.fixedBoltSize) {
        _thunder->setContentSize(kBoltSize);
    }
    addChild(_thunder);

    _thunderLight = makePart(look.lightFrame, look.lightAt);
    _thunderLight->setAnchorPoint({0.5f, 1.0f});
    _thunderLight->setFlippedY(true);
    addChild(_thunderLight);
    return true;
}

void LightningBoss::dieLightningBoss(const BossProfile& profile)
{
    // These names must match the keys scheduled in initLightningBoss.
    startDeath(profile, {"attack", "attackLight", "attackBomb"}, false);
}

void LightningBoss::showLight(float /*dt*/)
{
    // The callback holds its own reference, so the boss lives until the sequence is released.
    const eng::Ptr<LightningBoss> self(this);
    _warning->setVisible(true);
    _warning->runAction(eng::Sequence::create(frames(kWarningFormat, 1, kWarningFrames, _look->warningDelay),
                                              eng::Hide::create(), eng::DelayTime::create(kWarningPause),
                                              eng::CallFunc::create([self] { self->beginBolt(); })));
}

void LightningBoss::beginBolt()
{
    const eng::Ptr<LightningBoss> self(this);
    _thunder->setVisible(true);
    _thunder->setScaleX(0.0f);
    _thunderLight->setVisible(true);
    // This loop never ends by itself and runs beside the scaling below; endLight has to stop it.
    _thunder->runAction(eng::RepeatForever::create(
        frames(_look->thunderFormat, _look->thunderFirst, _look->thunderLast, _look->thunderDelay)));
    // Reduced flashes: the bolt's light stays faint and still instead of flickering.
    const Settings& settings = GameSettings::current();
    // Set on every strike, so a changed setting shows from the next bolt on.
    _thunderLight->setOpacity(settings.flashOpacity(255));
    if (!settings.faintFlashes()) {
        _thunderLight->runAction(eng::RepeatForever::create(frames(_look->lightFormat, 1, 4, _look->lightDelay)));
    }
    _thunder->runAction(eng::Sequence::create(eng::ScaleTo::create(kGrowTime, 1.0f, 1.0f),
                                              eng::CallFunc::create([self] { self->standBolt(); })));
}

void LightningBoss::standBolt()
{
    if (_look->strikeSound) {
        Battle::running().playSound("sounds/boss_light.mp3");
    }
    const eng::Ptr<LightningBoss> self(this);
    // Two checks and two 0.2 s scalings make one 0.4 s swing; 20 swings give 40 checks over 8 s.
    auto check = [self] { return eng::CallFunc::create([self] { self->attacked(); }); };
    const eng::Ptr<eng::Sequence> swing =
        eng::Sequence::create(check(), eng::ScaleTo::create(kSwingTime, 0.95f, 1.0f), check(),
                              eng::ScaleTo::create(kSwingTime, 1.05f, 1.0f));
    _thunder->runAction(eng::Sequence::create(eng::Repeat::create(swing, kStandingSwings),
                                              eng::CallFunc::create([self] { self->endLight(0.0f); })));
}

void LightningBoss::endLight(float /*dt*/)
{
    const eng::Ptr<LightningBoss> self(this);
    _thunder->runAction(eng::Sequence::create(eng::ScaleTo::create(kShrinkTime, 0.0f, 1.0f), eng::CallFunc::create([self] {
                                                  self->_thunder->setVisible(false);
                                                  self->_thunderLight->setVisible(false);
                                                  // Hiding does not end the frame loops; left running,
                                                  // they would be joined by a second loop at the next
                                                  // strike.
                                                  self->_thunder->stopAllActions();
                                                  self->_thunderLight->stopAllActions();
                                              })));
}

void LightningBoss::attacked()
{
    if (Battle::running().isGameOver() || _target == nullptr || !_target->alive()) {
        return;
    }
    // Only the sideways distance counts, and strictly: with a radius of 40, a target 39 away is
    // hit and one 40 away is not, at any height.
    const float dx = _target->getPositionX() - getPositionX();
    if (std::fabs(dx) < _target->radius) {
        Battle::running().createExplosion(_target->getPosition());
        // Plain entity damage: the tank's shield and hit reactions do not apply; the
        // difficulty's factor does, as on every hit the tank takes.
        _target->GameEntity::hurt(_look->damage * PlayRules::scale().damageTaken);
    }
}
