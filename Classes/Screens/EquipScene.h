#pragma once

#include "Entities/Player.h"
#include "Screens/EquipSceneShelf.h"
#include "Screens/PayLayer.h"
#include "Systems/SaveRecord.h"
#include "Widgets/MaskLayer.h"
#include "Widgets/RateProgress.h"

#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace eng::ui {
class Button;
class ImageView;
class TextBMFont;
} // namespace eng::ui

// The garage: flip through the three tanks, see their ratings, upgrade the chosen one with
// gold, unlock the others and top up the skill stocks through offers, then start the
// battle. A live tank in display mode fires in the middle of the screen. Opened over a
// paused battle it goes back to that battle instead of starting a new one.
class EquipScene : public eng::Layer {
public:
    static constexpr int kTankCount = 3;
    static constexpr int kMaxTankLevel = 3;
    static constexpr int kRateBarCount = 4;
    static constexpr int kPreviewZOrder = 10;
    static constexpr int kPanelZOrder = 100;
    static constexpr int kOverlayZOrder = 100;
    static constexpr int kDialogZOrder = 101;
    static constexpr int kLevelUpZOrder = 101;
    static constexpr eng::Vec2 kPreviewPoint{400.0f, 120.0f};

    // Gold to raise tank t from level l to l + 1, [t - 1][l - 1]; 0 at the top level.
    static constexpr int tankUpgradeCost[kTankCount][kMaxTankLevel] = {
        {3000, 8000, 0},
        {15000, 20000, 0},
        {25000, 30000, 0},
    };
    // Lit segments of the four rating bars, top bar first, [t - 1][l - 1].
    static constexpr int tankStarRates[kTankCount][kMaxTankLevel][kRateBarCount] = {
        {{3, 4, 0, 0}, {4, 4, 1, 1}, {5, 4, 2, 2}},
        {{5, 6, 0, 0}, {6, 6, 4, 4}, {7, 6, 5, 5}},
        {{8, 8, 0, 0}, {9, 8, 6, 6}, {10, 8, 7, 7}},
    };

    // The guide's steps after its gold gifts: the upgrade guide, then the free gift pack.
    static constexpr int kUpgradeGuideStep = 5;
    static constexpr int kGiftPackStep = 6;
    // Whether entering the garage now hands out the guide's next gold gift.
    static bool guideGiftDue(const SaveRecord& record);

    // Out-of-range tanks or levels give 0 gold and no stars.
    static int upgradeCost(int tank, int level);
    static std::array<int, kRateBarCount> starRates(int tank, int level);

    using SceneMaker = std::function<eng::Ptr<eng::Scene>()>;
    // Where "backBtn" goes when no battle waits underneath: the level select, or (for
    // tools and tests) another maker; an empty maker brings the level select back.
    static void setLevelSceneMaker(SceneMaker maker);

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<EquipScene> create();
    ~EquipScene() override;
    bool init() override;

    // The one touch handler of the screen: acts on touch ended, by the widget's name.
    void onLevelGameCallBack(eng::Ref* widget, eng::ui::TouchEventType type);
    // Shows the selected tank: ratings, cost, lock, upgrade button, preview, title. Saves.
    void refreshTankInfo();
    // The upgrade's gold, or the top-level word once there is nothing left to buy.
    void showCost(int type, int level);
    // True when the selected tank is owned; otherwise opens its unlock offer.
    bool checkIsUnlocked();
    // Listener of the gold and data notifications: every label, then the tank. Saves.
    void updateData(eng::Ref* sender);
    void startAnim();
    void endAnim(std::function<void()> callback);

    void update(float dt) override;
    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;

    // Look-ups; any may be null when the layout lacks it.
    Player* getPreviewTank() const { return _tank.get(); }
    eng::Node* getRoot() const { return _root.get(); }
    MaskLayer* getGuideLayer() const { return _guideLayer.get(); }
    RateProgress* getRateBar(int index) const;
    eng::ui::Widget* getWidget(const std::string& name) const;
    eng::ui::TextBMFont* getGoldLabel() const { return _goldLabel; }
    eng::ui::TextBMFont* getCostLabel() const { return _costLabel; }
    eng::ui::TextBMFont* getBulletsLabel() const { return _bulletsLabel; }
    eng::ui::TextBMFont* getFireRainLabel() const { return _fireRainLabel; }
    eng::ui::TextBMFont* getThunderLabel() const { return _thunderLabel; }
    eng::ui::ImageView* getTankTitle() const { return _tankTitle; }
    eng::ui::Widget* getTankLock() const { return _tankLock; }
    // The last offer of each kind; a closed one stays until the next of its kind.
    PayLayer* getGoldOffer() const { return _goldOffer.get(); }
    PayLayer* getSkillOffer() const { return _skillOffer.get(); }
    PayLayer* getRandomOffer() const { return _randomOffer.get(); }
    PayLayer* getUnlockOffer() const { return _unlockOffer.get(); }
    PayLayer* getGuideOffer() const { return _guideOffer.get(); }
    PayLayer* getGiftOffer() const { return _giftOffer.get(); }
    bool isOverPausedBattle() const { return _overPausedBattle; }

private:
    // Runs when the dialog reports, with the dialog; it pops the dialog itself.
    using OfferDone = std::function<void(PayLayer*)>;

    bool loadLayout();
    void findChildren();
    void pulseArrows();
    void createRateBars();
    void fillLabels();
    void connectHandlers();
    void createPreviewTank();

    // The selected tank's slot; an unknown tank number becomes tank 1.
    static TankRecord& selectedTank();
    static int selectedLevel();
    void selectTank(int step);
    void upgrade();
    void playLevelUp();
    void leaveForBattle();
    void leaveForLevelSelect();
    // Back to the paused battle below; false when there is none.
    bool returnToBattle(bool animated);
    bool canReturnToBattle() const;
    void stopPreview();
    void popOffer(PayLayer* dialog);

    // Creates the dialog into `slot`, adds it to `parent` at z-order 101 and pushes it on
    // the overlay. The gold offer may report (and be popped) before it is pushed.
    eng::Ptr<PayLayer> openOffer(eng::Ptr<PayLayer>& slot, int item, eng::Node* parent, OfferDone done);
    void openSkillOffer(int item);
    void openGoldOffer();
    void openUnlockOffer(int item);
    void runGuide();
    void onGuideOfferDone();
    void onUpgradeGuideDone();
    void openGiftOffer();
    void maybeOpenRandomOffer();
    static void postUpdateData();

    eng::Ptr<Player> _tank;
    eng::Ptr<eng::Node> _root;
    eng::ui::Widget* _startBtn = nullptr;
    eng::ui::Widget* _upgradeBtn = nullptr;
    eng::ui::Widget* _unlockBtn = nullptr;
    eng::ui::Widget* _giftLight = nullptr;
    eng::ui::Widget* _tankLock = nullptr;
    eng::ui::ImageView* _tankTitle = nullptr;
    std::array<eng::ui::Widget*, 3> _addSkillBtns{};
    eng::ui::TextBMFont* _goldLabel = nullptr;
    eng::ui::TextBMFont* _costLabel = nullptr;
    eng::ui::TextBMFont* _bulletsLabel = nullptr;
    eng::ui::TextBMFont* _fireRainLabel = nullptr;
    eng::ui::TextBMFont* _thunderLabel = nullptr;
    std::array<eng::Ptr<RateProgress>, kRateBarCount> _rateBars;
    eng::Ptr<MaskLayer> _guideLayer;

    eng::Ptr<PayLayer> _goldOffer;
    eng::Ptr<PayLayer> _guideOffer;
    eng::Ptr<PayLayer> _giftOffer;
    eng::Ptr<PayLayer> _skillOffer;
    eng::Ptr<PayLayer> _randomOffer;
    eng::Ptr<PayLayer> _unlockOffer;
    // Replaced dialogs live on until the garage goes, so none is freed inside its callback.
    std::vector<eng::Ptr<PayLayer>> _retiredOffers;

    bool _overPausedBattle = false;
    // Set once the garage is on its way out; later touches do nothing.
    bool _leaving = false;
    // The tank the paused battle was using, put back if a locked one is left selected.
    int _entryTankType = 1;
    EquipSceneShelf _shelf;
};
