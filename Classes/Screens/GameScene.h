#pragma once

#include "Systems/BestsBook.h"

#include "Entities/Enemy.h"
#include "Entities/Player.h"
#include "Screens/PayConfirmLayer.h"
#include "Screens/PayLayer.h"
#include "Screens/SettingLayer.h"
#include "Screens/TaskLayer.h"
#include "Widgets/Joystick.h"
#include "Widgets/MaskLayer.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/Scheduler.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/sprites/Sprite.h"
#include "engine/scene/Layer.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include "engine/progress/ProgressTimer.h"
#include "engine/ui/Widget.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eng::ui {
class LoadingBar;
} // namespace eng::ui

// A read-only picture of the running battle, for reports and tools.
struct BattleSnapshot {
    int map = 0;
    int level = 0;
    float playTime = 0.0f;
    int killNum = 0;
    int totalGold = 0;
    float mapDistance = 0.0f;
    float mapLength = 0.0f;
    bool isBossCome = false;
    bool isBossDead = false;
    bool isGameOver = false;
    bool isRushing = false;
    float tankHp = 0.0f;
    float tankMaxHp = 0.0f;
    bool hasBoss = false;
    float bossHp = 0.0f;
    float bossMaxHp = 0.0f;
    std::size_t enemies = 0;
    std::size_t playerBullets = 0;
    std::size_t enemyBullets = 0;
    std::size_t drops = 0;
    std::size_t effects = 0;
};

// The battle: one level of one map. Scrolls the battlefield, times the waves through the
// enemy controller, runs the collision pass each frame, brings the boss at the end of the
// map and writes the progress when the level is won.
class GameScene : public eng::Layer {
public:
    static constexpr float kMapSpeed = -40.0f;
    static constexpr float kRushSeconds = 16.0f;
    static constexpr float kScreenWidth = 800.0f;
    // The map mark runs along the progress track from here over this many points.
    static constexpr float kMarkStart = 5.0f;
    static constexpr float kMarkTravel = 260.0f;
    static constexpr int kBossKindBase = 1008;
    static constexpr eng::Vec2 kTankPoint{200.0f, 64.0f};
    static constexpr eng::Vec2 kScopePoint{200.0f, 400.0f};

    static constexpr int kSkyZOrder = -101;
    static constexpr int kMiddleZOrder = -100;
    static constexpr int kMapZOrder = -99;
    static constexpr int kTankZOrder = 10;
    static constexpr int kStickZOrder = 11;
    static constexpr int kHudZOrder = 99;
    // A control the tank is under fades to this, so the tank stays in sight at the ends of the ground.
    static constexpr std::uint8_t kControlOverTankOpacity = 90;
    static constexpr int kOverlayZOrder = 100;
    static constexpr int kDialogZOrder = 101;

    // The three skills, in the order of their buttons.
    static constexpr int kSkillBullets = 0;
    static constexpr int kSkillFireRain = 1;
    static constexpr int kSkillThunder = 2;
    static constexpr int kSkillCount = 3;
    static constexpr float kCoolDownSeconds = 5.0f;
    // Within this many seconds of the previous kill the combo goes on.
    static constexpr double kCombSeconds = 2.0;
    static constexpr int kShakeTag = 101;

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<GameScene> create();
    // The running battle, or null.
    static GameScene* getInstance();

    GameScene();
    ~GameScene() override;
    bool init() override;

    void loadMap();
    void reset();
    void update(float dt) override;

    void showBossWarning();
    void showBoss();
    void bossDead();
    void gameOver(bool won);
    // Empties the controllers, drops the tank and forgets the running battle.
    void cleanupGameData();
    void pauseGame();
    void resumeGame();
    void updateData(eng::Ref* sender);

    // Display and mechanics of the heads-up display.
    void loadGameUI();
    // Touch-ended on a skill button: spends a stock or offers more.
    void onUseSkillCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    // Touch-ended on "mainBtn" (the pause) or "shopBtn".
    void onMainMenuCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    void useSkillBullets();
    void useSkillFireRain();
    void useSkillThunder();
    void finshReloadBullet(eng::Node* sender);
    void finshReloadFireRain(eng::Node* sender);
    void finshReloadThunder(eng::Node* sender);
    bool startRushKill();
    void showRushTime();
    bool endRushKill();
    void checkIsComb();
    void addGold(int amount);
    void showLevelTip();
    // Pauses the battle and shows the pause dialog on the guide overlay.
    void openPauseDialog();

    // Battle dialogs: pause, relive offer, game over, win.
    using SceneFactory = std::function<eng::Ptr<eng::Scene>()>;
    // The garage that "upgradeBtn" pushes over the paused battle and "retryBtn" leads to;
    // empty means EquipScene.
    static void setGarageScene(SceneFactory factory);
    // The level select that "backBtn" and "homeBtn" lead to; empty means LevelScene.
    static void setLevelScene(SceneFactory factory);
    // Whether the win dialog leads to the award screen (the first clear of a map).
    bool isAwardDue() const { return _awardDue; }
    // Touch-ended on a child of the pause dialog's panel.
    void onPauseCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    // The relive offer's answer: PAY_SUCCESS revives the tank, anything else ends the battle.
    void onReliveCallBack(PAY result);
    void onGameOverCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    void onGameWinCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    // Counts the gold and kills of this battle up and shows its time as m:ss.
    void showResultInfo(eng::Node* panel);
    // "%d:%02d" of whole minutes and seconds, the seconds truncated first.
    static std::string formatPlayTime(float seconds);

    // The kill clock, in seconds; empty means the wall clock of TimeHelper.
    static void setKillClock(std::function<double()> clock);
    // Told once a battle's end is known: the win, or the game over once the relive offer
    // is past. The desktop program keeps bests from it and answers which figures beat the
    // old bests (the win dialog marks them); empty means nobody listens.
    static void setEndHook(std::function<NewBests(const BattleResult&)> hook);
    // Told as a battle is made, before it draws anything from the random numbers.
    static void setStartHook(std::function<void()> hook);
    // The fade from the garage into a battle.
    static constexpr float kEnterFadeSeconds = 0.3f;
    // This battle's figures as they stand, as the bests book takes them.
    BattleResult result(bool won) const;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExit() override;
    // A battle removed for good forgets what its pause kept.
    void cleanup() override;

    // The boss that comes at the end of a level: 1009 for level 1 .. 1014 for level 6.
    static int bossKindForLevel(int level);

    // Read by the combatants.
    bool isGameOver = false;
    bool isBossCome = false;
    bool isBossDead = false;
    bool isRushing = false;
    float rushTime = 0.0f;
    int combNum = 0;
    double lastKillTime = 0.0;

    int getMap() const { return _map; }
    int getLevel() const { return _level; }
    float getMapSpeed() const { return mapSpeed; }
    float getMapDistance() const { return mapDistance; }
    float getMapLength() const { return mapLength; }
    float getPlayTime() const { return playTime; }
    int getKillNum() const { return killNum; }
    int getTotalGold() const { return totalGold; }
    Player* getTank() const { return _tank.get(); }
    Enemy* getBoss() const { return _boss.get(); }
    BattleSnapshot snapshot() const;

    // The battlefield and display, for look-ups; any may be null when its file is missing.
    eng::Node* getTiledMap() const { return _tiledMap.get(); }
    eng::Node* getSkyLayer() const { return _skyLayer.get(); }
    eng::Node* getMiddleLayer() const { return _middleLayer.get(); }
    eng::Node* getScope() const { return _scope.get(); }
    eng::Node* getHudRoot() const { return _hudRoot.get(); }
    eng::Node* getMapMark() const { return _mapMark; }
    MaskLayer* getGuideLayer() const { return _guideLayer.get(); }
    Joystick* getStick() const { return _stick.get(); }
    eng::ui::Widget* getPauseButton() const { return _mainBtn; }
    eng::ui::Widget* getSkillButton(int skill) const
    {
        return skill >= 0 && skill < kSkillCount ? _skillButtons[skill] : nullptr;
    }
    eng::LabelAtlas* getGoldLabel() const { return _goldLabel.get(); }
    eng::LabelAtlas* getStockLabel(int skill) const;
    eng::LabelAtlas* getCombLabel() const { return _combLabel.get(); }
    // The tank's hit points written on its bar ("320/600").
    eng::LabelBMFont* getHpLabel() const { return _hpLabel.get(); }
    // Whether the hit-point bar pulses (under a quarter of the hit points left).
    bool isHpLow() const { return _hpLow; }
    // A pad that can rumbles briefly, unless the player turned shakes off.
    void rumbleForHit();
    eng::ProgressTimer* getSkillMask(int skill) const;
    eng::LayerColor* getRushLayer() const { return _rushLayer.get(); }
    // The offer dialog last opened by a skill button or by the rush guide; may be closed.
    PayLayer* getSkillOffer() const { return _skillOffer.get(); }
    PayLayer* getGuideOffer() const { return _guideOffer.get(); }
    // The dialogs last opened; each may be closed already, null until first opened.
    eng::Node* getPauseDialog() const { return _pauseDialog.get(); }
    PayLayer* getReliveOffer() const { return _reliveOffer.get(); }
    eng::Node* getGameOverDialog() const { return _gameOverDialog.get(); }
    eng::Node* getWinDialog() const { return _winDialog.get(); }
    SettingLayer* getSettingPopup() const { return _settingPopup.get(); }
    TaskLayer* getTaskPopup() const { return _taskPopup.get(); }
    // The shot colours and HUD size of the settings in force, again: for a choice changed
    // over a running battle. Drawing only.
    void applyDrawnSettings();
    // The question RESTART or QUIT TO TITLE asked last; may be answered already.
    PayConfirmLayer* getLeaveQuestion() const { return _leaveQuestion.get(); }
    // What the last pauseGame() calls paused and resumeGame() will resume.
    const std::vector<eng::Ptr<eng::Ref>>& getPausedTargets() const { return _pausedTargets; }
    const std::vector<eng::Ptr<eng::Node>>& getPausedActionTargets() const { return _pausedActionTargets; }

private:
    class Link;

    static constexpr float kSkyRate = 0.5f;
    static constexpr float kMiddleRate = 2.0f / 3.0f;

    bool loadFrameSheets(); // false without the tank's bullets
    void createTank();
    void createScope();
    void animateTankBars();
    void applyTankChoice();
    void scrollMap(float step);
    // Boss practice: the map is over at once.
    void skipToBoss();
    void placeMapMark();
    void updateBossBar();
    void winLevel();
    // Top bar: the gold and power display, or the boss display.
    void showBossDisplay(bool boss);
    void slideTopBar(bool bossDisplay);
    void findHudChildren();
    void connectButtons();
    void createStockLabels();
    void createCombLabel();
    void createGoldLabel();
    void createSkillMasks();
    void createStick();
    void createHpLabel();
    // The number on the hit-point bar and its pulse, kept up with the tank.
    void showTankHp();
    void fadeControlsOverPlay();
    // The skill of a button, or -1 for another node.
    int skillOf(const eng::Ref* button) const;
    void coolDown(int skill);
    void finishReload(int skill);
    // Pauses the battle and shows the offer dialog for an item above it on the guide
    // overlay; null (and the battle running again) when the dialog could not be made.
    eng::Ptr<PayLayer> showOffer(int payPoint, PayLayer::Callback callback);
    void openSkillOffer(int payPoint);
    void runRushGuide();
    void breakComb();
    void fireSkillVolley();
    void fireRainVolley();
    void spawnSpeedLine();
    // Dialogs.
    using DialogHandler = void (GameScene::*)(eng::Ref*, eng::ui::TouchEventType);
    // The layout with its panel grown from nothing, at z-order 101 and on the guide overlay,
    // every widget of the panel reporting to `handler`; null when the layout or panel is missing.
    eng::Ptr<eng::Node> showDialog(const char* layout, const char* panelName, bool results, DialogHandler handler);
    void openReliveOffer();
    void openGameOverDialog();
    // After a lost boss fight: the next tip not yet shown, if any.
    void showLossTip(eng::Node* panel);
    void tellEnd(bool won);
    // "New best!" beside each figure of the win dialog that beat the old best.
    void markNewBests(eng::Node* panel) const;
    void openWinDialog();
    void openSettingPopup();
    void openTaskPopup();
    void openGarage();
    // Where the layout put the HUD pieces that grow with the HUD size, and their growing.
    void noteHudPlaces();
    void applyHudSize();
    // A yes-or-no question over the pause dialog; yes leaves the battle for the factory's scene.
    void askBeforeLeaving(const std::string& question, SceneFactory next, float fadeSeconds);
    // Handler of the game-over and win dialogs, which behave alike.
    void onResultCallBack(eng::Ref* button, eng::ui::TouchEventType type);
    // The award screen instead of `otherwise` when this win cleared a map first; once.
    SceneFactory awardOr(SceneFactory otherwise);
    // Empties the battle and fades over to the scene the factory makes.
    void leaveBattle(const SceneFactory& factory, float fadeSeconds);

    float mapSpeed = 0.0f;
    float mapDistance = 0.0f;
    float mapLength = 0.0f;
    int totalGold = 0;   // paid, after the difficulty's factor
    int _goldPicked = 0; // the coins picked up, before it
    float playTime = 0.0f;
    int killNum = 0;
    bool _winPending = false;
    // This win cleared a map for the first time: the win dialog leads to the award screen.
    bool _awardDue = false;
    // A dialog button has left the battle; the fade out takes no second exit.
    bool _leaving = false;

    // The stage in use, range-checked from the saved record.
    int _map = 1;
    int _level = 1;
    NewBests _newBests;

    eng::Ptr<Player> _tank;
    eng::Ptr<Enemy> _boss;
    eng::Ptr<eng::Node> _skyLayer;
    eng::Ptr<eng::Node> _middleLayer;
    eng::Ptr<eng::Node> _tiledMap;
    eng::Ptr<eng::Sprite> _scope;
    eng::Ptr<MaskLayer> _guideLayer;
    eng::Ptr<eng::LayerColor> _rushLayer;
    eng::Ptr<Joystick> _stick;

    eng::Ptr<eng::Node> _hudRoot;
    eng::Node* _mainBg = nullptr;
    eng::Node* _mainMenu = nullptr;
    // What the battle objects ask of the battle, answered by this scene while it runs.
    std::unique_ptr<Link> _link;
    eng::ui::LoadingBar* _playerHp = nullptr;
    eng::ui::LoadingBar* _playerPower = nullptr;
    eng::ui::LoadingBar* _bossHp = nullptr;
    eng::Node* _bossVs = nullptr;
    eng::Node* _goldBg = nullptr;
    eng::Node* _bossIcon = nullptr;
    eng::Node* _powerIcon = nullptr;
    eng::Node* _mapDistanceTrack = nullptr;
    eng::Node* _mapMark = nullptr;
    eng::ui::Widget* _mainBtn = nullptr;
    eng::ui::Widget* _shopBtn = nullptr;
    // Skill buttons, stock labels and cool-down masks: bullets, fire rain, thunder.
    std::array<eng::ui::Widget*, kSkillCount> _skillButtons{};
    eng::Node* _combBg = nullptr;
    eng::Ptr<eng::LabelAtlas> _goldLabel;
    std::array<eng::Ptr<eng::LabelAtlas>, kSkillCount> _stockLabels;
    std::array<eng::Ptr<eng::ProgressTimer>, kSkillCount> _skillMasks;
    eng::Ptr<eng::LabelAtlas> _combLabel;
    eng::Ptr<eng::LabelBMFont> _hpLabel;
    std::string _shownHp;
    bool _hpLow = false;
    // Kept past their pop, so a dialog is never freed inside its own callback.
    eng::Ptr<PayLayer> _skillOffer;
    eng::Ptr<PayLayer> _guideOffer;
    eng::Ptr<eng::Node> _pauseDialog;
    eng::Ptr<PayLayer> _reliveOffer;
    eng::Ptr<eng::Node> _gameOverDialog;
    eng::Ptr<eng::Node> _winDialog;
    eng::Ptr<SettingLayer> _settingPopup;
    eng::Ptr<TaskLayer> _taskPopup;
    eng::Ptr<PayConfirmLayer> _leaveQuestion;
    struct HudPlace {
        eng::Node* node; // a child of the HUD, which keeps it
        eng::Vec2 position;
        float scale;
        eng::Vec2 pivot;
    };
    std::vector<HudPlace> _hudPlaces;

    std::vector<eng::Ptr<eng::Ref>> _pausedTargets;
    std::vector<eng::Ptr<eng::Node>> _pausedActionTargets;
};
