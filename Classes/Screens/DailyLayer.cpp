/*
 * Loads the reward popup, works out where the player stands in the five-day run, and pays gold
 * when a claim button is released. The state is in Global::data: dailyCount holds the days claimed
 * in this run and dailyTime the stamp of the last claim. init first repairs, continues or restarts
 * the run and then draws the tiles from it. A release of either claim button leads to
 * goToNextScene, whether or not a claim was still open. The clock and the next scene come from
 * replaceable function slots.
 */
#include "Screens/DailyLayer.h"

#include "Screens/LevelScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/PaySystem.h"
#include "Systems/TaskCounter.h"
#include "Systems/TimeHelper.h"

#include "engine/actions/Actions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr int kTodayTag = 0xDA7;
constexpr float kTodayScale = 1.08f;
constexpr float kTodaySeconds = 0.5f;
constexpr eng::Color3B kTodayTint{255, 226, 120};

double systemClock() { return TimeHelper::getInstance()->getTimeStamp(); }

// A static inside the function is built at its first use, so the slot is ready however early
// setClock or now is called.
DailyLayer::Clock& clockSlot()
{
    static DailyLayer::Clock current = systemClock;
    return current;
}

eng::Ptr<eng::Scene> defaultNextScene() { return LevelScene::createScene(); }

DailyLayer::SceneMaker& nextSceneMaker()
{
    static DailyLayer::SceneMaker maker = defaultNextScene;
    return maker;
}

// Whole seconds, kept inside what the record's field can hold.
std::int32_t toStamp(double seconds)
{
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    // NaN has to be caught first: fmin and fmax return their other operand, so it would come out
    // as the highest stamp.
    if (std::isnan(seconds)) {
        return 0;
    }
    // The clamp comes before the cast because converting a double outside the range of int32 is
    // undefined; 3e9 becomes 2147483647.
    return static_cast<std::int32_t>(std::floor(std::fmax(kLow, std::fmin(kHigh, seconds))));
}

std::int64_t nowSeconds() { return toStamp(DailyLayer::now()); }

// Days of the current run already claimed, 0..4; a damaged count starts the run again.
int claimedDays()
{
    int& count = Global::data.dailyCount;
    // A count of 5 is out of range too, since a finished run is stored as 0. The reference makes
    // the reset change the record itself.
    if (count < 0 || count >= DailyLayer::kDayCount) {
        count = 0;
    }
    return count;
}

// "You got 600 gold!": what a claim paid, said once it is paid.
void toastGold(int gold)
{
    const bool english = languagePath == "en/";
    const GameTexts::Text& got = GameTexts::kGotToast;
    const GameTexts::Text& amount = GameTexts::kGoldAmount;
    char what[64];
    // Two passes: the number is put into the amount's text first, and that text then fills the
    // sentence below.
    std::snprintf(what, sizeof what, std::string(english ? amount.en : amount.zh).c_str(), gold);
    char text[256];
    std::snprintf(text, sizeof text, std::string(english ? got.en : got.zh).c_str(), what);
    JniUtility::showToast(text);
}

void showNode(eng::Node* node, bool visible)
{
    if (node != nullptr) {
        node->setVisible(visible);
    }
}

} // namespace

// ---------------------------------------------------------------- seams

void DailyLayer::setClock(Clock c) { clockSlot() = c ? std::move(c) : Clock(systemClock); }

double DailyLayer::now() { return clockSlot()(); }

void DailyLayer::setNextSceneMaker(SceneMaker maker)
{
    nextSceneMaker() = maker ? std::move(maker) : SceneMaker(defaultNextScene);
}

bool DailyLayer::canClaimToday()
{
    return !TimeHelper::getInstance()->isSameDay(Global::data.dailyTime, nowSeconds());
}

bool DailyLayer::isDue() { return Global::data.battleGuideShown != 0 && canClaimToday(); }

bool DailyLayer::isFollowingDay(std::int64_t last, std::int64_t now)
{
    const TimeHelper* time = TimeHelper::getInstance();
    if (!time->isNextDay(last, now)) {
        return false;
    }
    // Less than 48 hours can still span a whole skipped day (late one night, early two
    // days on); that day breaks the run too.
    for (int weekDay = 0; weekDay < 7; ++weekDay) {
        // Trying all seven weekdays asks whether any whole day lies between the two stamps. From
        // Monday 23:00 to Wednesday 01:00 is only 26 hours, but Tuesday lies inside it, so the run
        // is broken.
        if (time->includeSomeWeekDay(last, now, weekDay)) {
            return false;
        }
    }
    return true;
}

int DailyLayer::dayReward(int day)
{
    return day >= 1 && day <= kDayCount ? kDayRewards[static_cast<std::size_t>(day - 1)] : 0;
}

// ---------------------------------------------------------------- set-up

eng::Ptr<DailyLayer> DailyLayer::create() { return eng::createWithInit<DailyLayer>(); }

bool DailyLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _rewards = kDayRewards;
    _root = eng::ui::LayoutLoader::createNode(languagePath + kLayout);
    if (!_root) {
        return false;
    }
    _dailyBg = _root->getChildByName("dailyBg");
    if (_dailyBg == nullptr) {
        return false;
    }
    _getBtn = dynamic_cast<eng::ui::Widget*>(_dailyBg->getChildByName("getBtn"));
    _getAllBtn = dynamic_cast<eng::ui::Widget*>(_dailyBg->getChildByName("getAllBtn"));
    // The buttons are the popup's only way out.
    if (_getBtn == nullptr || _getAllBtn == nullptr) {
        return false;
    }
    // Grows from nothing; the back easing overshoots full size a little before it settles.
    _dailyBg->setScale(0.0f);
    _dailyBg->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowDuration, 1.0f)));
    addChild(_root);
    for (const auto& child : _dailyBg->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            // Widgets other than the two claim buttons get the handler as well; onDailyCallBack
            // sorts them out by sender.
            widget->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onDailyCallBack(sender, type); });
        }
    }
    // Has to run before the tiles are drawn, because they read dailyCount.
    continueOrRestartRun();
    refreshBtnState();
    return true;
}

void DailyLayer::continueOrRestartRun()
{
    // Called for its side effect of repairing a damaged count, which is also needed when the early
    // return below is taken.
    claimedDays();
    // Reopened on the day of a claim, the popup shows that day's progress; only a day
    // other than the next one breaks the run.
    if (!canClaimToday()) {
        return;
    }
    // With two days claimed, opening on the next day keeps the count at 2 and offers day 3;
    // opening later sets it to 0 and offers day 1.
    if (!isFollowingDay(Global::data.dailyTime, nowSeconds())) {
        Global::data.dailyCount = 0;
    }
}

eng::Node* DailyLayer::getDayTile(int day) const
{
    if (day < 1 || day > kDayCount) {
        return nullptr;
    }
    return _dailyBg->getChildByName("dailyItemBg" + std::to_string(day));
}

// ---------------------------------------------------------------- display

void DailyLayer::refreshBtnState()
{
    for (int day = 1; day <= kDayCount; ++day) {
        refreshDay(day);
    }
}

void DailyLayer::refreshDay(int day)
{
    eng::Node* tile = getDayTile(day);
    if (tile == nullptr) {
        return;
    }
    eng::Node* label = tile->getChildByName("gold_label");
    if (auto* text = dynamic_cast<eng::ui::TextBMFont*>(label)) {
        text->setString(std::to_string(_rewards[static_cast<std::size_t>(day - 1)]));
    }
    // With a count of 2, days 1 and 2 show the claimed mark and days 3 to 5 show their gold.
    const bool open = Global::data.dailyCount < day;
    showNode(tile->getChildByName("daily_already_get"), !open);
    showNode(tile->getChildByName("gold_icon"), open);
    showNode(label, open);
    // Today's tile, the one the claim pays, is lit warm and breathes; the others keep still.
    tile->stopActionByTag(kTodayTag);
    // Stopping the action halfway leaves the tile somewhere between 1 and 1.08, so the scale is
    // put back by hand.
    tile->setScale(1.0f);
    const bool today = canClaimToday() && day == claimedDays() + 1;
    tile->setColor(today ? kTodayTint : eng::Color3B{255, 255, 255});
    if (today) {
        eng::Ptr<eng::Action> breathe = eng::RepeatForever::create(eng::Sequence::create(
            eng::ScaleTo::create(kTodaySeconds, kTodayScale), eng::ScaleTo::create(kTodaySeconds, 1.0f)));
        breathe->setTag(kTodayTag);
        tile->runAction(breathe);
    }
}

// ---------------------------------------------------------------- claims

void DailyLayer::onDailyCallBack(eng::Ref* sender, eng::ui::TouchEventType type)
{
    // _leaving keeps a second touch from claiming or leaving again during the pause before the
    // scene changes.
    if (type != eng::ui::TouchEventType::Ended || _leaving) {
        return;
    }
    const bool claimAll = sender == _getAllBtn;
    if (sender != _getBtn && !claimAll) {
        return;
    }
    // A refused claim still leads on: the buttons are the only way out.
    if (canClaimToday()) {
        if (claimAll) {
            claimAllDays();
        } else {
            claimNextDay();
        }
    }
    AudioHelper::getInstance()->playSound(kButtonSound);
    goToNextScene();
}

void DailyLayer::claimNextDay()
{
    SaveRecord& d = Global::data;
    d.dailyCount = claimedDays() + 1;
    d.dailyTime = toStamp(now());
    refreshBtnState();
    // Read while dailyCount still holds the day being paid: a count that went from 4 to 5 takes
    // index 4, which is 1000 gold.
    const int gold = _rewards[static_cast<std::size_t>(d.dailyCount - 1)];
    PaySystem::bonusGold(gold);
    toastGold(gold);
    // Wraps only after the tiles were refreshed, so the fifth day is seen as claimed while the
    // saved count is already 0 for a new run.
    if (d.dailyCount >= kDayCount) {
        d.dailyCount = 0;
    }
    TaskCounter::dailyClaimed();
    Global::saveCurrentData();
}

void DailyLayer::claimAllDays()
{
    SaveRecord& d = Global::data;
    d.dailyCount = kDayCount;
    d.dailyTime = toStamp(now());
    int total = 0;
    // Pays the five days whatever the count was, one by one, and sums them for a single toast: 200
    // + 400 + 600 + 800 + 1000 = 3000.
    for (const int gold : _rewards) {
        PaySystem::bonusGold(gold);
        total += gold;
    }
    // Must run while dailyCount is still kDayCount, or the tiles would be drawn as open again.
    refreshBtnState();
    toastGold(total);
    d.dailyCount = 0;
    TaskCounter::dailyClaimed();
    Global::saveCurrentData();
}

void DailyLayer::goToNextScene()
{
    // Set at once rather than when the scene is replaced, since the delay leaves the buttons on
    // screen for another half second.
    _leaving = true;
    auto leave = eng::CallFunc::create([this] {
        const SceneMaker& maker = nextSceneMaker();
        eng::Ptr<eng::Scene> next = maker ? maker() : nullptr;
        eng::Ptr<eng::Scene> fade = next ? eng::TransitionFade::create(kFadeDuration, next.get()) : nullptr;
        if (!fade) {
            // Nowhere to go: the popup stays and its buttons work again.
            _leaving = false;
            return;
        }
        eng::Director::getInstance()->replaceScene(fade.get());
    });
    runAction(eng::Sequence::create(eng::DelayTime::create(kLeaveDelay), leave));
}
