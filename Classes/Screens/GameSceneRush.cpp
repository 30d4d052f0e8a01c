// Rush mode (a full power gauge), its first-time guide, and the kill and combo counter.
#include "Screens/GameScene.h"

#include "Controller/EffectController.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"
#include "Systems/ScreenShake.h"
#include "Systems/TaskCounter.h"
#include "Systems/TimeHelper.h"

#include "engine/actions/Actions.h"
#include "engine/platform/Random.h"
#include "engine/sprites/Animate.h"
#include "Entities/FrameAnimation.h"

#include <string>
#include <utility>

namespace {

constexpr std::uint8_t kRushDimOpacity = 212;
constexpr float kRushFlashSeconds = 0.3f;
constexpr float kRushDimSeconds = 0.2f;
constexpr float kSpeedLineInterval = 0.15f;
// The first line is followed by 80 repeats 0.15 s apart, so the lines keep coming for 12 s from
// the first to the last unless the rush ends sooner.
constexpr unsigned kSpeedLines = 81;
constexpr eng::Vec2 kSpeedLineDirection{-1.0f, 0.0f};

constexpr float kRushShakeSeconds = 0.2f;
constexpr float kRushShakeStrength = 4.0f;
constexpr const char* kRushFrames = "rush_time_%d.png";
constexpr float kRushBannerY = 280.0f;
constexpr float kRushSlideSeconds = 0.45f;
constexpr unsigned kRushBlinkLoops = 3;

constexpr int kRushGuideStep = 2;
constexpr int kRushGuideOffer = 103;

// Below the lowest boss guns, so a chain during a boss fight never covers the boss.
constexpr eng::Vec2 kCombShown{694.0f, 230.0f};
constexpr eng::Vec2 kCombGone{900.0f, 230.0f};
constexpr eng::Vec2 kCombEntry{900.0f, 250.0f};
constexpr float kScreenRight = 800.0f;

// A point of the panel's path at the player's HUD size: the grown panel keeps to the right edge.
eng::Vec2 combPoint(const eng::Vec2& atFullSize)
{
    // Only the distance to the right edge is scaled. At a scale of 1 the shown x stays 694; at 1.5
    // it becomes 800 - 106 * 1.5 = 641. The off-screen x of 900 becomes 800 + 100 * 1.5 = 950, so
    // the grown panel still leaves the screen completely.
    const float scale = GameSettings::current().hudScale();
    return {kScreenRight - (kScreenRight - atFullSize.x) * scale, atFullSize.y};
}
constexpr float kCombSlideSeconds = 0.1f;
constexpr float kCombGrowSeconds = 0.15f;
constexpr float kCombShrinkSeconds = 0.05f;

// Frames first..last that last their full time even when some pictures are missing.
eng::Ptr<eng::ActionInterval> frames(int first, int last, float delay)
{
    // The span counts both ends: frames 4 to 7 at 0.12 s give 4 * 0.12 = 0.48 s. The delay runs
    // beside the animation, and a spawn lasts as long as its longest part, so missing pictures
    // can't shorten a step that later steps wait for.
    const float duration = delay * static_cast<float>(last - first + 1);
    return eng::Spawn::create(FrameAnimation::animate(kRushFrames, first, last, delay),
                              eng::DelayTime::create(duration));
}

eng::Ptr<eng::ActionInterval> slide(const eng::Vec2& to)
{
    return eng::EaseBackOut::create(eng::MoveTo::create(kCombSlideSeconds, to));
}

std::function<double()>& killClock()
{
    // One clock is shared by every scene in the process. It starts empty, and now() then falls
    // back to the system time stamp; setting an empty function brings that fallback back.
    static std::function<double()> clock;
    return clock;
}

double now()
{
    return killClock() ? killClock()() : TimeHelper::getInstance()->getTimeStamp();
}

} // namespace

void GameScene::setKillClock(std::function<double()> clock) { killClock() = std::move(clock); }

// ---------------------------------------------------------------- rush

bool GameScene::startRushKill()
{
    // Refused while a rush is already running or a boss has come; the false result tells the
    // caller that nothing was started or changed.
    if (isRushing || isBossCome) {
        return false;
    }
    showRushTime();
    isRushing = true;
    rushTime = kRushSeconds;
    TaskCounter::rushEntered();
    if (_rushLayer) {
        _rushLayer->removeFromParent();
    }
    // In front of the sky and middle pictures, behind the ground.
    const Settings& settings = GameSettings::current();
    // The flash goes through the player's flash setting, and this same value is the ceiling used
    // by the faint branch below.
    const std::uint8_t white = settings.flashOpacity(255);
    _rushLayer = eng::LayerColor::create(eng::Color4B(255, 255, 255, white));
    if (_rushLayer) {
        addChild(_rushLayer, kMiddleZOrder);
        // A plain pointer is enough for the callback, because the action that calls it runs on
        // this very layer.
        eng::LayerColor* flash = _rushLayer.get();
        // Runs at the end of either sequence below. Both take 0.3 + 0.2 = 0.5 s, since the tint to
        // black has no duration, so the speed lines start at the same moment with or without faint
        // flashes.
        eng::Ptr<eng::CallFunc> dimmed = eng::CallFunc::create([this, flash] {
            flash->setLocalZOrder(kMiddleZOrder);
            schedule([this](float) { spawnSpeedLine(); }, kSpeedLineInterval, kSpeedLines - 1, 0.0f, "rushline");
        });
        // A faint flash turns dark before it dims, so its white never passes the cap; the
        // same times either way, so the rush plays the same.
        _rushLayer->runAction(
            settings.faintFlashes()
                ? eng::Sequence::create(eng::FadeTo::create(kRushFlashSeconds, white), eng::TintTo::create(0.0f, 0, 0, 0),
                                        eng::FadeTo::create(kRushDimSeconds, kRushDimOpacity), dimmed)
                : eng::Sequence::create(eng::FadeTo::create(kRushFlashSeconds, 255),
                                        eng::FadeTo::create(kRushDimSeconds, kRushDimOpacity),
                                        eng::TintTo::create(0.0f, 0, 0, 0), dimmed));
    }
    return true;
}

// Starts one line between x 800 and 900, just past the right edge, at a height between 100 and
// 400, heading left. The random x offset keeps lines that start at even intervals from entering
// evenly.
void GameScene::spawnSpeedLine()
{
    const float r1 = eng::Random::real01();
    const float r2 = eng::Random::real01();
    EffectController::spawnEffect(EffectController::kSpeedLineKind, {800.0f + 100.0f * r1, 100.0f + 300.0f * r2},
                                  kSpeedLineDirection);
}

bool GameScene::endRushKill()
{
    // A second call does nothing and returns false, so a caller can tell whether it was the one
    // that ended the rush.
    if (!isRushing) {
        return false;
    }
    isRushing = false;
    if (_rushLayer) {
        _rushLayer->removeFromParent();
        _rushLayer = nullptr;
    }
    // The timer belongs to the scene and not to the layer, so taking the layer away would not stop
    // lines that are still due.
    unschedule("rushline");
    return true;
}

void GameScene::showRushTime()
{
    // An earlier shake may have left the scene off its place, so the new one starts from the
    // origin.
    setPosition(0.0f, 0.0f);
    eng::Ptr<eng::Action> shake = screenShake(kRushShakeSeconds, kRushShakeStrength);
    // The fire rain's shake carries the same tag, so either one can be found under it.
    shake->setTag(kShakeTag);
    runAction(shake);

    eng::Ptr<eng::Sprite> banner = eng::Sprite::createWithSpriteFrameName("rush_time_1.png");
    if (!banner) {
        // Recorded as missing; the banner still times the guide that follows it.
        banner = eng::Sprite::create();
    }
    banner->setName("rushTime");
    banner->setPosition(1200.0f, kRushBannerY);
    addChild(banner, kDialogZOrder);
    // Slides in for 0.45 s, which matches three frames of 0.15 s, blinks for 3 * 0.48 = 1.44 s and
    // slides out for 0.45 s. The guide therefore comes 2.34 s after the banner starts, when the
    // banner is off the left side, and the banner removes itself last.
    banner->runAction(eng::Sequence::create(
        eng::Spawn::create(frames(1, 3, 0.15f), eng::MoveTo::create(kRushSlideSeconds, {400.0f, kRushBannerY})),
        eng::Repeat::create(frames(4, 7, 0.12f), kRushBlinkLoops),
        eng::MoveTo::create(kRushSlideSeconds, {-400.0f, kRushBannerY}),
        eng::CallFunc::create([this] { runRushGuide(); }), eng::RemoveSelf::create()));
}

void GameScene::runRushGuide()
{
    // Only a new player's first rush: a free thunder charge, spent at once.
    if (Global::data.guideStep != kRushGuideStep) {
        return;
    }
    // showOffer pauses the battle, and the callback undoes that. The callback reads _guideOffer
    // through the scene when it runs, because the member is only assigned once showOffer has
    // returned.
    _guideOffer = showOffer(kRushGuideOffer, [this](PAY /*pay*/) {
        // The step is raised and saved before the battle goes on, so later rushes fail the check
        // above, even after a restart.
        ++Global::data.guideStep;
        Global::saveCurrentData();
        resumeGame();
        if (_guideLayer) {
            _guideLayer->popView(_guideOffer.get());
        }
        // A press made in code takes the same path as a touch: it uses one thunder from the stock
        // and starts the cool-down, and it is ignored if the button is disabled. It comes after
        // resumeGame, so the skill starts in a running battle.
        onUseSkillCallBack(_skillButtons[kSkillThunder], eng::ui::TouchEventType::Ended);
    });
}

// ---------------------------------------------------------------- kills and combo

void GameScene::checkIsComb()
{
    ++killNum;
    const double time = now();
    // A lastKillTime of 0 means that no chain is running, so the first kill can't be late. A kill
    // exactly kCombSeconds after the last one still counts. A later one only ends the chain: it is
    // added to killNum but not to the combo, and the next kill opens a new chain.
    if (lastKillTime != 0.0 && time - lastKillTime > kCombSeconds) {
        breakComb();
        return;
    }
    lastKillTime = time;
    if (_combBg != nullptr) {
        // Cancels the wait left by the previous kill, and also a slide out that has already begun,
        // so each kill gives the chain its full time again.
        _combBg->stopAllActions();
        if (_combBg->isVisible()) {
            // The stopped slide may have left the panel part of the way, so it is put straight
            // back in place.
            _combBg->setPosition(combPoint(kCombShown));
        } else {
            // The panel comes in with the count this kill makes, never a "0".
            if (_combLabel) {
                // combNum is raised only when the label has finished growing, so the coming value
                // is written ahead of it.
                _combLabel->setString(std::to_string(combNum + 1));
            }
            _combBg->setPosition(combPoint(kCombEntry));
            _combBg->setVisible(true);
            _combBg->runAction(slide(combPoint(kCombShown)));
        }
        // Runs beside the slide in. When the wait is over the chain is cleared first and the panel
        // leaves afterwards, so a kill during the slide out already starts a new chain.
        _combBg->runAction(eng::Sequence::create(eng::DelayTime::create(static_cast<float>(kCombSeconds)),
                                                 eng::CallFunc::create([this] {
                                                     lastKillTime = 0.0;
                                                     combNum = 0;
                                                 }),
                                                 slide(combPoint(kCombGone)), eng::Hide::create()));
    } else {
        // No panel to time the chain: a timer ends it instead.
        scheduleOnce(
            [this](float) {
                lastKillTime = 0.0;
                combNum = 0;
            },
            static_cast<float>(kCombSeconds), "combReset");
    }
    // Without a label there is no animation to carry the count, so it goes up at once.
    if (!_combLabel) {
        ++combNum;
        return;
    }
    eng::LabelAtlas* label = _combLabel.get();
    // The label grows for 0.15 s, changes its number at full size and shrinks back in 0.05 s.
    // combNum therefore lags the kill by 0.15 s. Kills in quick succession each run their own
    // sequence and each add one, so none is lost.
    _combLabel->runAction(eng::Sequence::create(eng::EaseBounceOut::create(eng::ScaleTo::create(kCombGrowSeconds, 1.5f)),
                                                eng::CallFunc::create([this, label] {
                                                    ++combNum;
                                                    label->setString(std::to_string(combNum));
                                                }),
                                                eng::ScaleTo::create(kCombShrinkSeconds, 1.0f)));
}

// Clears the chain at once and lets the panel slide out and hide. With lastKillTime back at 0, the
// next kill is taken as the first of a chain.
void GameScene::breakComb()
{
    lastKillTime = 0.0;
    combNum = 0;
    if (_combBg != nullptr) {
        _combBg->runAction(eng::Sequence::create(slide(combPoint(kCombGone)), eng::Hide::create()));
    }
}
