#pragma once

#include "Systems/BestsBook.h"
#include "Systems/Difficulty.h"
#include "Widgets/MaskLayer.h"
#include "Widgets/RotateMenu.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <array>
#include <functional>

// The level select: a carousel of the three maps and the six level buttons of the map
// shown. Picking an open level stores map and level in the record and opens the garage;
// the back button and the Back key return to the title. The top bar carries the difficulty
// switch, and each cleared level a PRACTICE BOSS button that goes straight to its boss.
class LevelScene : public eng::Layer {
public:
    using SceneFactory = std::function<eng::Ptr<eng::Scene>()>;
    using Callback = std::function<void()>;

    static constexpr int kMapCount = 3;
    static constexpr int kLevelCount = 6;
    static constexpr const char* kLayout = "ui/csb/levelUI.csb";
    static constexpr eng::Vec2 kMenuPoint{400.0f, 310.0f};
    static constexpr int kMenuZOrder = 2;
    static constexpr int kOverlayZOrder = 100;
    static constexpr int kMarkerZOrder = 10;
    // Level button i stands at z-order 10 - i, so lower levels are in front.
    static constexpr int kButtonZOrderBase = 10;
    static constexpr float kBarSlide = 100.0f;
    static constexpr float kBarSlideSeconds = 0.3f;
    static constexpr float kButtonStepSeconds = 0.15f;
    static constexpr float kMarkerGrowSeconds = 0.3f;
    static constexpr float kTopBarLeave = 120.0f;
    static constexpr float kBottomBarLeave = 60.0f;
    static constexpr float kLeaveSeconds = 0.5f;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<LevelScene> create();
    bool init() override;
    // Follows the input in use: the hint under the levels speaks of keys or of touches.
    void onEnter() override;
    void onExit() override;

    // A map item was chosen (by the carousel or by this screen).
    void onCallBack(eng::Ref* mapItem);
    // Touch handler of the six level buttons.
    void onLevelGameCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    // Touch handler of the top bar's children; only "backBtn" acts.
    void onLevelCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    void startAnim();
    void endAnim(Callback callback);

    // Level `level` of map `map` against the saved frontier; damaged frontier values are
    // taken as the nearest map 1..3 and level 1..6.
    static bool isLevelLocked(int map, int level);
    // The newest open level: the frontier itself.
    static bool isNewestLevel(int map, int level);
    // Makes the garage a picked level leads to; empty restores the real garage.
    static void setGarageScene(SceneFactory factory);
    // Where the level buttons find their bests (stars and time under each cleared level);
    // empty shows none.
    using BestsSource = std::function<const LevelBests*(int map, int level)>;
    static void setBestsSource(BestsSource source);
    // How the level buttons find and play a level's best replay: a WATCH button stands over
    // each open level that has one. Empty shows none.
    struct ReplayWatch {
        std::function<bool(int map, int level)> has;
        std::function<void(int map, int level)> watch;
    };
    static void setReplayWatch(ReplayWatch watch);
    // Makes the battle a boss practice starts; empty restores the real one.
    static void setPracticeScene(SceneFactory factory);
    // Open, and won before: behind the frontier, or with a won best.
    static bool isLevelCleared(int map, int level);
    // "★★☆ 1:11": a level's best stars and time; empty without a best time.
    static std::string bestLine(const LevelBests& bests);

    eng::Node* getRoot() const { return _root.get(); }
    eng::Node* getTopBar() const { return _topBar; }
    eng::Node* getBottomBar() const { return _bottomBar; }
    eng::ui::ImageView* getLevelTitle() const { return _levelTitle; }
    eng::ui::Widget* getGiftButton() const { return _giftBtn; }
    eng::ui::Widget* getBackButton() const { return _backBtn; }
    eng::Node* getGiftLight() const { return _giftLight; }
    MaskLayer* getGuideLayer() const { return _guideLayer.get(); }
    RotateMenu* getRotateMenu() const { return _rotateMenu.get(); }
    // level 1..6; null when the layout lacks it.
    eng::ui::Button* getLevelButton(int level) const;
    eng::ui::ImageView* getLevelMarker(int level) const;
    // map 1..3.
    eng::MenuItem* getMapItem(int map) const;
    // The best line under a level button, or null when it shows none.
    eng::LabelBMFont* getBestLabel(int level) const;
    // The WATCH button over a level button, or null when it shows none.
    eng::ui::Button* getWatchButton(int level) const;
    // The difficulty switch's button for `difficulty`, or null.
    eng::ui::Button* getDifficultyButton(Difficulty difficulty) const;
    // The PRACTICE BOSS button on a level button, or null when it shows none.
    eng::ui::Button* getPracticeButton(int level) const;
    // The lock badge over a map item, or null.
    eng::Node* getLockBadge(int map) const;
    bool isLeaving() const { return _leaving; }

private:
    void showHint();
    void showBest(int level);
    void showWatch(int level);
    // The button `name` on a level button while it is shown, or null.
    eng::ui::Button* shownButtonOn(int level, const char* name) const;
    // A level's bests from the source the program set, or null.
    static const LevelBests* bestsOf(int map, int level);
    void addDifficultySwitch();
    void showDifficulty();
    void chooseDifficulty(Difficulty difficulty);
    void showPractice(int level);
    void startPractice(int level);
    void loadLayout();
    void lookUpTopBar();
    void lookUpLevels();
    void addMapItems();
    void addLockBadges();
    void addBackKeyListener();
    void refreshLevels(bool animated);
    void loadLevelTextures(int level);
    void applyLockRule(int level, bool animated);
    void goBack();
    // The next screen could not be made: the bars return and the screen stays usable.
    void comeBack();

    eng::Ptr<eng::Node> _root;
    eng::Node* _topBar = nullptr;
    eng::Node* _bottomBar = nullptr;
    bool _keysHint = false;
    eng::Vec2 _topRest;
    eng::Vec2 _bottomRest;
    eng::ui::ImageView* _levelTitle = nullptr;
    eng::ui::Widget* _giftBtn = nullptr;
    eng::ui::Widget* _backBtn = nullptr;
    eng::Node* _giftLight = nullptr;
    eng::Ptr<MaskLayer> _guideLayer;
    std::array<eng::ui::Button*, kLevelCount> _levelButtons{};
    std::array<eng::ui::ImageView*, kLevelCount> _levelMarkers{};
    std::array<eng::Ptr<eng::MenuItem>, kMapCount> _mapItems{};
    std::array<eng::Node*, kMapCount> _lockBadges{};
    std::array<eng::ui::Button*, 3> _difficultyButtons{};
    eng::Ptr<RotateMenu> _rotateMenu;
    bool _leaving = false;
};
