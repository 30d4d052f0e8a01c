#include "tools/gallery/GalleryRun.h"

#include "app/HostOverlay.h"
#include "app/WatchControls.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/GameController.h"
#include "Entities/Player.h"
#include "Input/MenuFocus.h"
#include "Screens/AwardScene.h"
#include "Screens/DailyLayer.h"
#include "Screens/EquipScene.h"
#include "Screens/GameCompleteLayer.h"
#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"
#include "Screens/LogoScene.h"
#include "Screens/PayConfirmLayer.h"
#include "Screens/PayLayer.h"
#include "Screens/ReplaysScene.h"
#include "Screens/SettingLayer.h"
#include "Screens/TaskLayer.h"
#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"
#include "Systems/PaySystem.h"
#include "Widgets/MaskLayer.h"

#include "engine/scene/Director.h"

#include <cmath>
#include <string>

namespace gallery {

namespace {

constexpr int kDialogZ = 101;

// Popups opened over a screen as the screens themselves open them: on an overlay that dims
// what is behind.
eng::Ptr<eng::Scene> over(const eng::Ptr<eng::Scene>& scene, const eng::Ptr<eng::Node>& popup)
{
    if (scene && popup) {
        eng::Ptr<MaskLayer> overlay = MaskLayer::create();
        scene->addChild(popup, kDialogZ);
        if (overlay) {
            scene->addChild(overlay, kDialogZ - 1);
            overlay->pushView(popup.get());
        }
    }
    return scene;
}

// Looked up at each use instead of being kept, since every new battle replaces the scene a stored
// pointer would refer to.
GameScene* battle() { return GameScene::getInstance(); }

bool framed(const std::string& name)
{
    const eng::Node* node = MenuFocus::getInstance().focused();
    return node != nullptr && node->getName() == name;
}

// Whether a fire-rain flame is just coming down on the tank, its head level with the tank.
bool flameOnTheTank()
{
    const Player* tank = battle()->getTank();
    for (const auto& shot : BattleState::current().bullet.playerbullets) {
        if (tank != nullptr && shot && shot->type == GameController::kFireRainType &&
            std::fabs(shot->getPositionX() - tank->getPositionX()) < 30.0f && shot->getPositionY() < 150.0f) {
            return true;
        }
    }
    return false;
}

// The Replays screen with the last battles and two levels' bests, and the title leading to it.
void replaysScreen(GalleryRun& run, const SaveRecord& base)
{
    std::vector<KeptReplay> kept;
    const auto add = [&kept](int map, int level, bool won, float seconds, int kills, int gold, int tank, bool best) {
        kept.push_back({"", BattleResult{.map = map, .level = level, .won = won, .seconds = seconds, .kills = kills, .gold = gold, .tank = tank},
                        "2026-12-3" + std::to_string(kept.size() % 2) + "T17:00:00Z", best});
    };
    add(1, 3, false, 48.0f, 22, 140, 1, false);
    add(1, 2, true, 95.0f, 61, 310, 2, false);
    add(1, 1, true, 71.0f, 54, 280, 2, false);
    add(1, 1, true, 71.0f, 54, 280, 2, true);
    add(1, 2, true, 95.0f, 61, 310, 2, true);
    const Career career{214, 16523.0, 9342, 61870};
    ReplaysScene::setShelf({[kept] { return kept; }, [](const std::string&) {}, [career] { return std::optional(career); }});
    if (run.show(base, [] { return LogoScene::createScene(); })) {
        run.advance(3.0f);
        run.shoot("title-replays");
    }
    if (run.show(base, [] { return ReplaysScene::createScene(); })) {
        run.advance(1.0f);
        run.shoot("replays");
    }
    // As it comes after the first win of the last level, over the screen the win led to.
    if (run.show(base, [&career] {
            eng::Ptr<eng::Scene> scene = LevelScene::createScene();
            if (scene) {
                GameCompleteLayer::showOver(*scene, career);
            }
            return scene;
        })) {
        run.advance(1.5f);
        run.shoot("game-complete");
    }
    ReplaysScene::setShelf({});
}

void titleAndMenus(GalleryRun& run, const SaveRecord& base)
{
    if (run.show(base, [] { return LogoScene::createScene(); })) {
        run.advance(3.0f);
        run.shoot("title");
    }
    if (run.show(base, [] { return LevelScene::createScene(); })) {
        run.advance(1.5f);
        run.shoot("level_select");
    }
    // The desktop's own quit box, drawn over the title as the window would.
    if (run.show(base, [] { return LogoScene::createScene(); })) {
        run.advance(2.0f);
        app::HostOverlay overlay;
        overlay.showExitConfirm();
        run.shootWithOverlay("title_quit_box", [&overlay](eng::Renderer& r) { overlay.draw(r); });
    }
    // Three levels cleared, with their best stars and times under their buttons.
    BestsBook bests;
    for (const auto& [level, seconds, hp] : {std::tuple{1, 71.0f, 190.0f}, {2, 95.0f, 120.0f}, {3, 140.0f, 20.0f}}) {
        bests.offer(BattleResult{.map = 1, .level = level, .won = true, .seconds = seconds, .kills = 100, .gold = 300, .hpLeft = hp, .maxHp = 200.0f});
    }
    LevelScene::setBestsSource([&bests](int map, int level) { return bests.level(map, level); });
    // The first two keep a best replay: WATCH stands over them.
    LevelScene::setReplayWatch({[](int map, int level) { return map == 1 && level <= 2; }, [](int, int) {}});
    if (run.show(base, [] { return LevelScene::createScene(); })) {
        run.advance(1.5f);
        run.shoot("level-select-bests");
    }
    LevelScene::setReplayWatch({});
    LevelScene::setBestsSource({});
    replaysScreen(run, base);
    if (run.show(base, [] { return over(LevelScene::createScene(), DailyLayer::create()); })) {
        run.advance(1.5f);
        run.shoot("daily_reward");
    }
    SaveRecord tasks = base;
    for (int i = 0; i < SaveRecord::kTaskCount; ++i) {
        TaskRecord& t = tasks.tasks[i];
        t.progress = i % 3 == 0 ? t.target : t.target / 2;
        t.reached = i % 3 == 0 ? 1 : 0;
        t.claimed = i % 6 == 0 ? 1 : 0;
    }
    eng::Ptr<TaskLayer> taskPopup;
    if (run.show(tasks, [&] {
            taskPopup = TaskLayer::create();
            return over(LevelScene::createScene(), taskPopup);
        })) {
        run.advance(1.0f);
        run.shoot("tasks_top");
        if (taskPopup && taskPopup->getTaskList() != nullptr) {
            taskPopup->getTaskList()->jumpToBottom();
            run.advance(0.1f);
            run.shoot("tasks_bottom");
        }
    }
    if (run.show(base, [] { return over(LevelScene::createScene(), SettingLayer::create()); })) {
        run.advance(1.0f);
        run.shoot("settings");
    }
    if (run.show(base, [] { return over(LevelScene::createScene(), PayConfirmLayer::create()); })) {
        run.advance(1.0f);
        run.shoot("pay_confirm");
    }
    eng::Ptr<AwardScene> award;
    if (run.show(base, [&] {
            eng::Ptr<eng::Scene> scene = eng::Scene::create();
            award = AwardScene::create();
            if (scene && award) {
                scene->addChild(award, kDialogZ); // a screen of its own, not a dialog
            }
            return scene;
        })) {
        run.advance(1.0f);
        run.shoot("award");
        if (award) {
            award->chooseItem(1);
            run.advance(2.0f);
            run.shoot("award_turned");
        }
    }
}

void garage(GalleryRun& run, const SaveRecord& base)
{
    for (int tank = 1; tank <= EquipScene::kTankCount; ++tank) {
        for (int level = 1; level <= EquipScene::kMaxTankLevel; ++level) {
            SaveRecord r = base;
            r.tankType = tank;
            r.tankLevel = level;
            r.tanks[tank - 1].level = level;
            if (run.show(r, [] { return EquipScene::createScene(); })) {
                // After the panels have slid in; an offer that came by chance is closed by its cross.
                run.advance(3.0f);
                if (MenuFocus::front() != eng::Director::getInstance()->getRunningScene()) {
                    run.key(eng::KeyCode::Back);
                    run.advance(1.0f);
                    run.touchOutside(); // the shots stay those of a touch player
                }
                run.shoot("garage_tank" + std::to_string(tank) + "_level" + std::to_string(level));
            }
        }
    }
    // A toast in the garage sits above the tank, which stays in view.
    if (run.show(base, [] { return EquipScene::createScene(); })) {
        run.advance(3.0f);
        if (MenuFocus::front() != eng::Director::getInstance()->getRunningScene()) {
            run.key(eng::KeyCode::Back);
            run.advance(1.0f);
            run.touchOutside();
        }
        app::HostOverlay overlay;
        const bool english = languagePath == "en/";
        std::string text(english ? GameTexts::kGotToast.en : GameTexts::kGotToast.zh);
        text.replace(text.find("%s"), 2, english ? "5 thunder" : "5个雷电");
        overlay.showToast(text);
        run.shootWithOverlay("garage-toast", [&overlay](eng::Renderer& r) { overlay.draw(r); });
    }
    SaveRecord locked = base;
    locked.tanks[2].unlocked = 0;
    locked.tankType = 3;
    if (run.show(locked, [] { return over(EquipScene::createScene(), PayLayer::create(PAY_TANK_3, {})); })) {
        run.advance(1.5f);
        run.shoot("garage_unlock_offer");
    }
    if (run.show(base, [] { return over(EquipScene::createScene(), PayLayer::create(PAY_GIFT, {})); })) {
        run.advance(1.5f);
        run.shoot("offer_gift");
    }
    SaveRecord poor = base;
    poor.gold = 0;
    if (run.show(poor, [] { return over(EquipScene::createScene(), PayLayer::create(PAY_GOLD, {})); })) {
        run.advance(1.5f);
        run.shoot("offer_gold_short");
    }
}

void battles(GalleryRun& run, const SaveRecord& base)
{
    SaveRecord firstTime = base;
    firstTime.battleGuideShown = 0;
    if (startBattle(run, firstTime, 1, 1)) {
        run.advance(1.5f);
        run.shoot("battle_guide");
    }
    for (int tank = 1; tank <= EquipScene::kTankCount; ++tank) {
        SaveRecord r = base;
        r.tankType = tank;
        r.tankLevel = EquipScene::kMaxTankLevel;
        r.tanks[tank - 1].level = EquipScene::kMaxTankLevel;
        if (startBattle(run, r, 1, 2)) {
            run.advance(6.0f);
            run.shoot("battle_early_tank" + std::to_string(tank));
        }
    }
    for (const float x : {20.0f, 660.0f, 790.0f}) {
        if (startBattle(run, base, 1, 3)) {
            run.advance(1.0f);
            battle()->getTank()->setPositionX(x);
            run.advance(0.2f);
            run.shoot("battle_tank_at_" + std::to_string(static_cast<int>(x)));
        }
    }
    if (startBattle(run, base, 3, 5)) {
        run.advance(40.0f);
        battle()->useSkillFireRain();
        run.advance(1.0f);
        run.shoot("battle_late_fire_rain");
        battle()->useSkillThunder();
        run.advance(0.6f);
        run.shoot("battle_late_thunder");
    }
    // The rain's flames down on the tank are see-through, so the tank shows under them.
    if (startBattle(run, base, 1, 3)) {
        run.advance(3.0f);
        battle()->useSkillFireRain();
        for (int frame = 0; frame < 240 && !flameOnTheTank(); ++frame) {
            run.advance(1.0f / 60.0f);
        }
        run.shoot("fire-rain-low");
    }
    // A hit on a tank down to a fifth of its hit points: tinted, the number on a pulsing bar.
    if (startBattle(run, base, 1, 1)) {
        run.advance(3.0f);
        Player* tank = battle()->getTank();
        tank->setProtectTime(0.0f);
        tank->hurt(tank->getMaxHp() * 0.8f - 30.0f);
        run.advance(0.5f);
        tank->hurt(30.0f);
        run.advance(2.0f / 60.0f);
        run.shoot("tank-hit");
        tank->setProtectTime(1.0e6f);
    }
    // The boss fight's top bar has no gold: the relive offer says what the player has.
    if (startBattle(run, base, 1, 1)) {
        run.advance(2.0f);
        battle()->showBossWarning();
        run.advance(14.0f);
        battle()->gameOver(false);
        run.advance(1.5f);
        run.shoot("boss-gold");
    }
    // An aircraft under the top skill button: the button fades so the aircraft shows.
    if (startBattle(run, base, 1, 2)) {
        run.advance(6.0f);
        const auto& enemies = BattleState::current().enemy.enemies;
        if (!enemies.empty()) {
            enemies.front()->setPosition(50.0f, 320.0f);
        }
        run.advance(1.0f / 60.0f);
        run.shoot("aircraft-under-skills");
    }
    // A replay being watched: its badge says so, at the speed it plays.
    if (startBattle(run, base, 1, 2)) {
        run.advance(4.0f);
        app::WatchControls controls;
        controls.take({0, app::TouchPhase::KeyDown, static_cast<int>(eng::KeyCode::Action2), {}});
        controls.pace(1);
        run.advance(0.1f);
        run.shoot("replay-playback");
    }
    if (startBattle(run, base, 2, 3)) {
        run.advance(4.0f);
        battle()->startRushKill();
        run.advance(3.0f);
        run.shoot("battle_rush");
    }
    for (int level = 1; level <= 6; ++level) {
        if (startBattle(run, base, 1, level)) {
            run.advance(2.0f);
            battle()->showBossWarning();
            run.advance(14.0f);
            run.shoot("boss" + std::to_string(level));
        }
    }
    if (startBattle(run, base, 1, 1)) {
        run.advance(3.0f);
        battle()->openPauseDialog();
        run.advance(1.0f);
        run.shoot("dialog_pause");
    }
    if (startBattle(run, base, 1, 1)) {
        run.advance(3.0f);
        battle()->gameOver(false);
        run.advance(1.5f);
        run.shoot("dialog_relive");
        battle()->onReliveCallBack(PAY_CANCEL);
        run.advance(1.5f);
        run.shoot("dialog_game_over");
    }
    if (startBattle(run, base, 1, 1)) {
        run.advance(3.0f);
        battle()->gameOver(true);
        run.advance(5.0f);
        run.shoot("dialog_win");
    }
    // A win that beat the level's old time and gold, not its kills.
    if (startBattle(run, base, 1, 1)) {
        GameScene::setEndHook([](const BattleResult&) {
            NewBests beaten;
            beaten.figures[static_cast<std::size_t>(BestFigure::Time)] = true;
            beaten.figures[static_cast<std::size_t>(BestFigure::Gold)] = true;
            return beaten;
        });
        run.advance(3.0f);
        battle()->gameOver(true);
        run.advance(5.0f);
        GameScene::setEndHook({});
        run.shoot("new-best");
    }
}

// The focus frame by keys: gone after the pause dialog closes, on the last row of the task
// list after scrolling there; a fitted battle between plain bars.
void keysAndWindow(GalleryRun& run, const SaveRecord& base)
{
    if (run.show(base, [] { return LogoScene::createScene(); })) {
        run.advance(3.0f);
        run.key(eng::KeyCode::Down);
        run.advance(0.5f);
        run.shoot("legend-title");
    }
    // A pad was the last device used: the legend names its buttons.
    MenuFocus::setPadInUse([] { return true; });
    if (run.show(base, [] { return over(LevelScene::createScene(), SettingLayer::create()); })) {
        run.advance(1.0f);
        run.key(eng::KeyCode::Down);
        run.advance(0.5f);
        run.shoot("legend-pad-settings");
    }
    MenuFocus::setPadInUse(nullptr);
    // Keys stay the last input from here on: the texts that speak of the input say keys.
    if (run.show(base, [] { return LevelScene::createScene(); })) {
        run.advance(1.5f);
        run.key(eng::KeyCode::Right);
        run.advance(0.2f);
        run.shoot("level_select_keys");
    }
    SaveRecord firstTime = base;
    firstTime.battleGuideShown = 0;
    if (startBattle(run, firstTime, 1, 1)) {
        run.advance(1.5f);
        run.shoot("battle_guide_keys");
    }
    if (startBattle(run, base, 1, 1)) {
        run.advance(2.0f);
        run.key(eng::KeyCode::Back);
        run.advance(1.0f);
        run.shoot("focus-pause");
        run.key(eng::KeyCode::Back);
        run.advance(1.0f);
        run.shoot("focus-after-resume");
    }
    SaveRecord tasks = base;
    TaskRecord& last = tasks.tasks[SaveRecord::kTaskCount - 1];
    last.progress = last.target;
    last.reached = 1;
    last.claimed = 0;
    if (run.show(tasks, [] { return over(LevelScene::createScene(), TaskLayer::create()); })) {
        run.advance(1.0f);
        // Down row by row until the claim button of the last row, the only one, is framed.
        run.key(eng::KeyCode::Down);
        for (int row = 0; row < 2 * SaveRecord::kTaskCount && !framed("obtainBtn"); ++row) {
            run.key(eng::KeyCode::Down);
        }
        run.advance(0.3f);
        run.shoot("tasks-last-row");
    }
    if (startBattle(run, base, 1, 2)) {
        run.advance(6.0f);
        run.shootFitted("fit-battle", 1003, 517);
    }
}

} // namespace

// A battle on map 1 at `level`; the tank cannot die, so long shots still show it.
bool startBattle(GalleryRun& run, SaveRecord record, int map, int level)
{
    // The record is passed by value, so choosing the map and level here leaves the caller's copy
    // alone.
    record.curMap = map;
    record.curLevel = level;
    if (!run.show(record, [] { return GameScene::createScene(); }) || battle() == nullptr) {
        return false;
    }
    if (Player* tank = battle()->getTank()) {
        // The protection is set once the scene has run its first frame, as the tank is reached
        // through the running battle.
        tank->setProtectTime(1.0e6f);
    }
    return true;
}

void takeAllShots(GalleryRun& run)
{
    const SaveRecord base = GalleryRun::showcaseRecord();
    titleAndMenus(run, base);
    garage(run, base);
    battles(run, base);
    playShots(run, base);
    keysAndWindow(run, base);
    pagesAndChoices(run, base);
    takeOptionsShots(run, base);
}

} // namespace gallery
