// The three skills of the battle: their buttons, stocks, cool-downs and effects, and the
// offer dialog shown when a stock is empty.
#include "Screens/GameScene.h"

#include "Controller/BulletController.h"
#include "Controller/PlayRules.h"
#include "Screens/PayLayer.h"
#include "Screens/SkillTable.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/Notifications.h"
#include "Systems/ScreenShake.h"
#include "Systems/TaskCounter.h"

#include "engine/actions/Actions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/platform/Random.h"
#include "engine/progress/ProgressFromTo.h"

#include <utility>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kThunderSound = "sounds/skill_thunder.mp3";

constexpr int kSkill1Kind = 105;
constexpr int kSkill2Kind = 106;
constexpr int kSkill3Kind = 107;

// Bullets: 4 volleys 0.25 s apart, each a fan of 8 missiles to either side.
constexpr float kBulletsInterval = 0.25f;
constexpr unsigned kBulletsVolleys = 4;
constexpr int kFanFirst = -30;
constexpr int kFanLast = -100;
constexpr int kFanStep = -10;
constexpr float kFanHeight = 30.0f;

// Fire rain: 16 volleys 0.18 s apart, one shot per column, now and then a shake.
constexpr float kRainInterval = 0.18f;
constexpr unsigned kRainVolleys = 16;
constexpr float kRainColumns[] = {100.0f, 260.0f, 420.0f, 580.0f, 740.0f};
constexpr int kRainSpread = 80;
constexpr int kRainTop = 540;
constexpr int kRainBottom = 600;
constexpr float kRainScale = 0.8f;
constexpr float kRainScaleRange = 0.7f;
constexpr float kRainShakeDelay = 0.25f;
constexpr float kRainShakeSeconds = 0.2f;
constexpr float kRainShakeStrength = 6.0f;

constexpr eng::Vec2 kThunderPoint{400.0f, 300.0f};

// The effect of each skill, in the order of the skill table.
constexpr void (GameScene::*kSkillEffects[])() = {
    &GameScene::useSkillBullets,
    &GameScene::useSkillFireRain,
    &GameScene::useSkillThunder,
};
// The skill's own "reload finished" callback.
void callReloadFinished(GameScene& scene, int skill, eng::Node* sender)
{
    // Routes the end of a cool-down to the scene's callback for that skill, each of which hands on
    // to finishReload. An index outside the three skills is ignored.
    switch (skill) {
    case GameScene::kSkillBullets: scene.finshReloadBullet(sender); break;
    case GameScene::kSkillFireRain: scene.finshReloadFireRain(sender); break;
    case GameScene::kSkillThunder: scene.finshReloadThunder(sender); break;
    default: break;
    }
}

} // namespace

// ---------------------------------------------------------------- buttons

int GameScene::skillOf(const eng::Ref* button) const
{
    for (int i = 0; i < kSkillCount; ++i) {
        // Slots without a button are null, so a null sender would match one of them without the
        // first test.
        if (button != nullptr && button == _skillButtons[i]) {
            return i;
        }
    }
    return -1;
}

void GameScene::onUseSkillCallBack(eng::Ref* button, eng::ui::TouchEventType type)
{
    // Acts only when a touch ends on the button, and not after the boss is dead or the game is
    // over.
    if (type != eng::ui::TouchEventType::Ended || isBossDead || isGameOver) {
        return;
    }
    // Gives -1 for a sender that is no skill button. Any other result names a slot that holds a
    // button, because skillOf doesn't match null, so the slot can be used without another check.
    const int skill = skillOf(button);
    // A button cooling down takes no touches; a press made for it in code waits as well,
    // so a stock is never spent twice within one cool-down.
    if (skill < 0 || !_skillButtons[skill]->isEnabled()) {
        return;
    }
    const SkillRow& row = kSkillTable[skill];
    // The row names the stock as a member of the saved data, so one path serves all three skills.
    // An empty stock opens the offer instead, and then no effect or cool-down starts.
    if (Global::data.*row.stock < 1) {
        openSkillOffer(row.offerItem);
    } else {
        // One charge is taken before the effect runs. The effect begins with coolDown, which
        // disables the button, so the next press stops at the check above.
        Global::data.*row.stock -= 1;
        (this->*kSkillEffects[skill])();
    }
    // Sent after either branch, so that observers read the stock as it is after the charge was
    // taken.
    eng::NotificationCenter::getInstance()->postNotification(kUpdateDataNotify);
    AudioHelper::getInstance()->playSound(kButtonSound);
}

// Disables the button and runs its mask from 100 percent down to 0. The end of that run leads
// through callReloadFinished and the skill's own callback to finishReload, which enables the
// button again.
void GameScene::coolDown(int skill)
{
    eng::ui::Widget* button = _skillButtons[skill];
    if (button != nullptr) {
        button->setEnabled(false);
    }
    eng::ProgressTimer* mask = _skillMasks[skill].get();
    if (mask == nullptr) {
        return;
    }
    // A countdown still running would otherwise finish early and enable the button in the middle
    // of the new one.
    mask->stopAllActions();
    mask->setPercentage(100.0f);
    mask->runAction(eng::Sequence::create(eng::ProgressFromTo::create(kCoolDownSeconds, 100.0f, 0.0f),
                                          eng::CallFuncN::create([this, skill](eng::Node* sender) {
                                              callReloadFinished(*this, skill, sender);
                                          })));
}

void GameScene::finishReload(int skill)
{
    if (_skillButtons[skill] != nullptr) {
        _skillButtons[skill]->setEnabled(true);
    }
}

void GameScene::finshReloadBullet(eng::Node* /*sender*/) { finishReload(kSkillBullets); }

void GameScene::finshReloadFireRain(eng::Node* /*sender*/) { finishReload(kSkillFireRain); }

void GameScene::finshReloadThunder(eng::Node* /*sender*/) { finishReload(kSkillThunder); }

// ---------------------------------------------------------------- effects

void GameScene::useSkillBullets()
{
    coolDown(kSkillBullets);
    // Four volleys with three gaps of 0.25 s between them: 0.75 s from the first to the last.
    schedule([this](float) { fireSkillVolley(); }, kBulletsInterval, kBulletsVolleys - 1, 0.0f, "bullets");
}

void GameScene::fireSkillVolley()
{
    // Checked for each volley, because the later ones run from a timer after the press.
    if (!_tank) {
        return;
    }
    // Read anew each time, so the fan follows a tank that moves between volleys.
    const eng::Vec2 base = _tank->getPosition();
    // Counts from -30 down to -100 in tens, which makes 8 pairs. The first pair stands 30 points
    // to either side, turned -20 and 20 degrees; the last stands 100 points out, turned -90 and
    // 90. The right side mirrors the left by changing the sign of k.
    for (int k = kFanFirst; k >= kFanLast; k += kFanStep) {
        const float side = static_cast<float>(k);
        // A spawn may return null; only the turn is skipped then, and the other missiles still go
        // out.
        if (Bullet* left = BulletController::spawnBullet(kSkill1Kind, base + eng::Vec2{side, kFanHeight},
                                                         {-100.0f, -100.0f})) {
            left->setRotation(side + 10.0f);
        }
        if (Bullet* right = BulletController::spawnBullet(kSkill1Kind, base + eng::Vec2{-side, kFanHeight},
                                                          {100.0f, -100.0f})) {
            right->setRotation(-10.0f - side);
        }
    }
}

void GameScene::useSkillFireRain()
{
    coolDown(kSkillFireRain);
    // Practice play does not count towards the task.
    if (!PlayRules::practice()) {
        TaskCounter::flameStrikeUsed();
    }
    // Sixteen volleys with fifteen gaps of 0.18 s between them: 2.7 s from the first to the last.
    schedule([this](float) { fireRainVolley(); }, kRainInterval, kRainVolleys - 1, 0.0f, "firerain");
}

void GameScene::fireRainVolley()
{
    for (const float column : kRainColumns) {
        // The columns are 160 apart and each shot strays up to 80 to either side, so neighbouring
        // ranges meet: 20 to 180 for the first column, 180 to 340 for the second. No strip between
        // two columns is left out.
        const int a = eng::Random::rangeInt(-kRainSpread, kRainSpread);
        const int b = eng::Random::rangeInt(kRainTop, kRainBottom);
        Bullet* shot = BulletController::spawnBullet(
            kSkill2Kind, {column + static_cast<float>(a), static_cast<float>(b)}, {0.0f, -1.0f});
        // Drawn before the null check, so each shot takes the same number of random values whether
        // or not it was spawned. The scale falls between 0.8 and 1.5.
        const float r = eng::Random::real01();
        if (shot != nullptr) {
            shot->setScale(kRainScale + kRainScaleRange * r);
        }
    }
    // About every second volley shakes the screen.
    if (eng::Random::rangeInt(0, 1) == 0) {
        setPosition(0.0f, 0.0f);
        // The 0.25 s delay is longer than the gap between volleys, so a shake can start after the
        // next volley has fallen. Placing the scene at the origin at the end leaves no offset
        // behind.
        eng::Ptr<eng::Action> shake = eng::Sequence::create(
            eng::DelayTime::create(kRainShakeDelay),
            screenShake(kRainShakeSeconds, kRainShakeStrength),
            eng::Place::create({0.0f, 0.0f}));
        shake->setTag(kShakeTag);
        runAction(shake);
    }
}

void GameScene::useSkillThunder()
{
    coolDown(kSkillThunder);
    AudioHelper::getInstance()->playSound(kThunderSound);
    // One bullet at a fixed point with no direction, so the strike does not depend on where the
    // tank stands.
    BulletController::spawnBullet(kSkill3Kind, kThunderPoint, {0.0f, 0.0f});
}

// ---------------------------------------------------------------- offers

eng::Ptr<PayLayer> GameScene::showOffer(int payPoint, PayLayer::Callback callback)
{
    // Paused first, so the dialog made next runs while the battle under it stands still.
    pauseGame();
    eng::Ptr<PayLayer> dialog = PayLayer::create(payPoint, std::move(callback));
    // Without a dialog nothing would ever call back to resume the battle, so the pause is undone
    // here and the caller gets null.
    if (!dialog) {
        resumeGame();
        return nullptr;
    }
    addChild(dialog, kDialogZOrder);
    if (_guideLayer) {
        // Whoever opened the offer must take this view off again in its callback, as both callers
        // here do.
        _guideLayer->pushView(dialog.get());
    }
    return dialog;
}

void GameScene::openSkillOffer(int payPoint)
{
    // The member is filled only after showOffer returns, so the callback reads it through the
    // scene and does not capture the dialog. It drops the view first and then lets the battle go
    // on.
    _skillOffer = showOffer(payPoint, [this](PAY /*pay*/) {
        if (_guideLayer) {
            _guideLayer->popView(_skillOffer.get());
        }
        resumeGame();
    });
}
