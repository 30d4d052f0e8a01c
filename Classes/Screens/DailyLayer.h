#pragma once

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstdint>
#include <functional>

// The daily reward popup: five days of growing gold. Opened on the day after the last
// claim, the run goes on; on any later day it starts again from day 1. "getBtn" claims
// the next day, "getAllBtn" all five at once; either leads on to the level select.
// A day already claimed today cannot be claimed again until the calendar day changes.
// The opener adds the popup at z 101 and pushes it on its overlay; the popup leaves the
// screen itself.
class DailyLayer : public eng::Layer {
public:
    using Clock = std::function<double()>;
    using SceneMaker = std::function<eng::Ptr<eng::Scene>()>;

    static constexpr int kDayCount = 5;
    static constexpr std::array<int, kDayCount> kDayRewards{200, 400, 600, 800, 1000};
    static constexpr const char* kLayout = "ui/csb/dailyUI.csb";
    static constexpr float kGrowDuration = 0.5f;
    static constexpr float kLeaveDelay = 0.5f;
    static constexpr float kFadeDuration = 0.5f;

    // Null when the layout, its "dailyBg" or one of the two buttons is missing.
    static eng::Ptr<DailyLayer> create();
    bool init() override;

    // Seconds since the epoch; empty restores the system clock.
    static void setClock(Clock clock);
    static double now();
    // Where the popup leads; empty restores the level select.
    static void setNextSceneMaker(SceneMaker maker);
    // False once a day was claimed on today's calendar day.
    static bool canClaimToday();
    // The title offers the popup: a claim can be made today and the first battle's guide
    // has been shown, so a new player meets the battle first.
    static bool isDue();
    // `now` falls on the calendar day right after `last`'s day.
    static bool isFollowingDay(std::int64_t last, std::int64_t now);
    // Gold of day 1..5; 0 for any other day.
    static int dayReward(int day);

    // Marks the claimed days and writes each day's gold.
    void refreshBtnState();
    // Handler of every child of "dailyBg"; acts on touch ended only.
    void onDailyCallBack(eng::Ref* sender, eng::ui::TouchEventType type);
    // After a short pause, fades over to the next screen.
    void goToNextScene();

    eng::Node* getDailyBg() const { return _dailyBg; }
    eng::ui::Widget* getGetButton() const { return _getBtn; }
    eng::ui::Widget* getGetAllButton() const { return _getAllBtn; }
    // The tile of day 1..5, or null.
    eng::Node* getDayTile(int day) const;
    bool isLeaving() const { return _leaving; }

private:
    void continueOrRestartRun();
    void claimNextDay();
    void claimAllDays();
    void refreshDay(int day);

    std::array<int, kDayCount> _rewards{};
    eng::Ptr<eng::Node> _root;
    // Children of _root, which keeps them.
    eng::Node* _dailyBg = nullptr;
    eng::ui::Widget* _getBtn = nullptr;
    eng::ui::Widget* _getAllBtn = nullptr;
    bool _leaving = false;
};
