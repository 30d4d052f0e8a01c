// The ways to play beside the game as it always was: the difficulty switch and the
// practice buttons, a boss practice's end, and the tip after a lost boss fight.
#include "tools/gallery/GalleryRun.h"

#include "Controller/PlayRules.h"
#include "Entities/Player.h"
#include "Screens/GameScene.h"
#include "Screens/LevelScene.h"
#include "Screens/PayLayer.h"
#include "Systems/GameSettings.h"

namespace gallery {

namespace {

GameScene* battle() { return GameScene::getInstance(); }

// A battle of map 1 whose boss is on screen; the tank cannot die.
bool bossOnScreen(GalleryRun& run, SaveRecord record, int level)
{
    record.curMap = 1;
    record.curLevel = level;
    if (!run.show(record, [] { return GameScene::createScene(); }) || battle() == nullptr) {
        return false;
    }
    if (Player* tank = battle()->getTank()) {
        tank->setProtectTime(1.0e6f);
    }
    if (!PlayRules::practice()) {
        run.advance(1.0f);
        // As the end of the map does.
        battle()->isBossCome = true;
        battle()->showBossWarning();
    }
    run.advance(8.0f);
    return true;
}

} // namespace

void playShots(GalleryRun& run, const SaveRecord& base)
{
    // Map 1 open to level 4: levels 1 to 3 are cleared and offer their boss; Hard is chosen.
    SaveRecord frontier = base;
    frontier.maxMap = 1;
    frontier.maxLevel = 4;
    frontier.curMap = 1;
    PlayRules::setDifficulty(Difficulty::Hard);
    if (run.show(frontier, [] { return LevelScene::createScene(); })) {
        run.advance(1.5f);
        run.shoot("difficulty-switch");
    }
    PlayRules::setDifficulty(Difficulty::Normal);

    // A practice won: its end offers AGAIN and BACK.
    PlayRules::setPractice(true);
    if (bossOnScreen(run, base, 2)) {
        battle()->gameOver(true);
        run.advance(5.0f);
        run.shoot("practice-boss");
    }
    PlayRules::setPractice(false);

    // The first tip, under the figures of a boss fight lost.
    const Settings before = GameSettings::current();
    if (bossOnScreen(run, base, 3)) {
        battle()->gameOver(false);
        run.advance(1.0f);
        battle()->onReliveCallBack(PAY_CANCEL);
        run.advance(1.5f);
        run.shoot("loss-tip");
    }
    GameSettings::use(before);
}

} // namespace gallery
