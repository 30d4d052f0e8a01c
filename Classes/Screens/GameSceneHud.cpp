// The battle's heads-up display: bars, gold counter, map mark, boss bar and stick, and
// the entry points of rush mode, kills and gold.
#include "Screens/GameScene.h"

#include "Controller/EnemyController.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameSystem.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Widgets/Joystick.h"

#include "engine/labels/LabelAtlas.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/LoadingBar.h"

#include <string>

namespace {

constexpr const char* kHudLayout = "ui/csb/mainUI.csb";
constexpr const char* kGoldDigits = "ui/common/ui_gold_number_bar.png";
constexpr int kGoldGlyphWidth = 15;
constexpr int kGoldGlyphHeight = 20;
constexpr eng::Vec2 kGoldLabelPoint{425.0f, 48.0f};
constexpr const char* kGoldSound = "sounds/gold.mp3";

eng::Node* child(eng::Node* parent, const char* name)
{
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

eng::ui::LoadingBar* bar(eng::Node* parent, const char* name)
{
    return dynamic_cast<eng::ui::LoadingBar*>(child(parent, name));
}

void setShown(eng::Node* node, bool shown)
{
    if (node != nullptr) {
        node->setVisible(shown);
    }
}

void setNumber(eng::LabelAtlas* label, int value)
{
    if (label != nullptr) {
        label->setString(std::to_string(value));
    }
}

} // namespace

void GameScene::loadGameUI()
{
    _hudRoot = eng::ui::LayoutLoader::createNode(languagePath + kHudLayout);
    if (!_hudRoot) {
        // Recorded as missing by the loader; the battle runs without its display.
        _hudRoot = eng::Node::create();
    }
    addChild(_hudRoot, kHudZOrder);
    findHudChildren();
    setShown(_bossVs, false);
    setShown(_bossHp, false);
    setShown(_bossIcon, false);
    setShown(_combBg, false);
    createGoldLabel();
    createStick();
}

void GameScene::findHudChildren()
{
    _mainBg = child(_hudRoot.get(), "mainBg");
    _mainMenu = child(_mainBg, "mainMenu");
    _playerHp = bar(_mainBg, "playerHp");
    _playerPower = bar(_mainBg, "playerPower");
    _bossHp = bar(_mainBg, "bossHp");
    _bossVs = child(_mainMenu, "bossVs");
    _goldBg = child(_mainMenu, "goldBg");
    _bossIcon = child(_mainMenu, "bossIcon");
    _powerIcon = child(_mainMenu, "powerIcon");
    _mapDistanceTrack = child(_hudRoot.get(), "mapDistance");
    _mapMark = child(_mapDistanceTrack, "mapMark");
    _bulletsIcon = child(_hudRoot.get(), "bulletsIcon");
    _firerainIcon = child(_hudRoot.get(), "firerainIcon");
    _thunderIcon = child(_hudRoot.get(), "thunderIcon");
    _combBg = child(_hudRoot.get(), "combBg");
}

void GameScene::createGoldLabel()
{
    _goldLabel = eng::LabelAtlas::create(std::to_string(Global::data.gold), languagePath + kGoldDigits,
                                         kGoldGlyphWidth, kGoldGlyphHeight, '0');
    if (!_goldLabel || _mainMenu == nullptr) {
        return;
    }
    _goldLabel->setAnchorPoint({0.5f, 0.5f});
    _goldLabel->setPosition(kGoldLabelPoint);
    _mainMenu->addChild(_goldLabel);
}

void GameScene::createStick()
{
    _stick = Joystick::create();
    if (!_stick) {
        return;
    }
    Joystick::setScopeFinder([] {
        GameScene* battle = getInstance();
        return battle != nullptr ? battle->getScope() : nullptr;
    });
    addChild(_stick, kStickZOrder);
}

void GameScene::showBossDisplay(bool boss)
{
    setShown(_goldBg, !boss);
    setShown(_goldLabel.get(), !boss);
    setShown(_playerPower, !boss);
    setShown(_powerIcon, !boss);
    setShown(_bossVs, boss);
    setShown(_bossHp, boss);
    setShown(_bossIcon, boss);
}

void GameScene::updateData(eng::Ref* /*sender*/)
{
    setNumber(_goldLabel.get(), Global::data.gold);
    setNumber(_bulletsLabel.get(), Global::data.bulletsNum);
    setNumber(_thunderLabel.get(), Global::data.thunderNum);
    setNumber(_fireRainLabel.get(), Global::data.fireRainNum);
}

// ---------------------------------------------------------------- rush, kills, gold

bool GameScene::startRushKill()
{
    // Rush mode comes with the skills; until then a full gauge starts nothing.
    return false;
}

bool GameScene::endRushKill()
{
    if (!isRushing) {
        return false;
    }
    isRushing = false;
    if (_rushLayer) {
        _rushLayer->removeFromParent();
        _rushLayer = nullptr;
    }
    unschedule("rushline");
    return true;
}

void GameScene::checkIsComb()
{
    // The combo counter comes with the skills; the kill is counted now.
    ++killNum;
}

void GameScene::addGold(int amount)
{
    AudioHelper::getInstance()->playSound(kGoldSound);
    totalGold += amount;
    GameSystem::getInstance()->getGold(amount, false);
    setNumber(_goldLabel.get(), Global::data.gold);
}

void GameScene::showLevelTip()
{
    // The map and level title comes with the skills and dialogs.
}
