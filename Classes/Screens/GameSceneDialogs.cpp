// The battle's modal dialogs: pause, relive offer, game over and win, and what their
// buttons open or leave for.
#include "Screens/GameScene.h"

#include "Controller/PlayRules.h"
#include "Screens/AwardScene.h"
#include "Screens/EquipScene.h"
#include "Screens/LevelScene.h"
#include "Screens/LogoScene.h"
#include "Screens/LossTip.h"
#include "Screens/MenuParts.h"
#include "Screens/OptionsLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"
#include "Widgets/DynamicChange.h"

#include "engine/actions/EaseActions.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/actions/ScaleActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutLoader.h"
#include "engine/ui/TextBMFont.h"

#include <cstdio>
#include <string>

namespace {

constexpr const char* kPauseLayout = "ui/csb/gamePause.csb";
constexpr const char* kGameOverLayout = "ui/csb/gameOver.csb";
constexpr const char* kWinLayout = "ui/csb/gameWin.csb";
constexpr const char* kPausePanel = "pause_bg";
constexpr const char* kResultPanel = "game_over_bg";
constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kCloseButton = "closeBtn";
constexpr const char* kNewBestFont = "ui/common/task.fnt";

// Right of RESUME in its row, so RESUME stays the button the keys frame first.
constexpr eng::Vec2 kPauseOptionsAt{350.0f, 275.0f};
constexpr float kGrowSeconds = 0.5f;
constexpr float kCountSeconds = 1.0f;
constexpr float kReliveShieldSeconds = 5.0f;
constexpr float kGarageFadeSeconds = 1.5f;
constexpr float kLevelSelectFadeSeconds = 1.0f;
constexpr float kTitleFadeSeconds = 1.0f;
// The question's words sit where the offer's item frame would be.
constexpr float kQuestionY = 150.0f;

// The factory is a function-local static, built on first use and shared by the setter and
// garage(). A factory set once therefore serves later battles too, until it is replaced.
GameScene::SceneFactory& garageFactory()
{
    static GameScene::SceneFactory factory;
    return factory;
}

GameScene::SceneFactory& levelFactory()
{
    static GameScene::SceneFactory factory;
    return factory;
}

// Returns a copy, and falls back to EquipScene when nothing was set, so the result can be called
// without testing it for empty.
GameScene::SceneFactory garage()
{
    const GameScene::SceneFactory& factory = garageFactory();
    return factory ? factory : GameScene::SceneFactory(&EquipScene::createScene);
}

GameScene::SceneFactory levelSelect()
{
    const GameScene::SceneFactory& factory = levelFactory();
    return factory ? factory : GameScene::SceneFactory(&LevelScene::createScene);
}

// A null sender or one that is not a node gives an empty name. That matches none of the button
// names, so the handlers then do no more than play the sound.
std::string nameOf(const eng::Ref* button)
{
    const auto* node = dynamic_cast<const eng::Node*>(button);
    return node != nullptr ? node->getName() : std::string();
}

// Runs the count from 0 to the target on the label node itself. A panel without that label is
// skipped, so a layout may leave a figure out.
void countUp(eng::Node* panel, const char* label, int to)
{
    if (eng::Node* target = panel->getChildByName(label)) {
        target->runAction(DynamicChange::create(kCountSeconds, 0, to, DynamicChangeType::Label));
    }
}

void playButtonSound() { AudioHelper::getInstance()->playSound(kButtonSound); }

// A boss practice again, on the record as it was before the last one.
eng::Ptr<eng::Scene> practiceAgain()
{
    PlayRules::setPractice(true);
    Global::beginPractice();
    return GameScene::createScene();
}

// A practice's end dialog: the same places, AGAIN and BACK on its buttons.
void showPracticeButtons(eng::Node* panel, const std::string& dir)
{
    const struct {
        const char* name;
        const char* picture;
    } kButtons[] = {{"retryBtn", "btn_again"}, {"homeBtn", "btn_back"}};
    for (const auto& button : kButtons) {
        if (auto* widget = dynamic_cast<eng::ui::Button*>(panel->getChildByName(button.name))) {
            const std::string picture = languagePath + "ui/" + dir + button.picture;
            widget->loadTextures(picture + ".png", picture + "_down.png", "");
        }
    }
}

} // namespace

void GameScene::setGarageScene(SceneFactory factory) { garageFactory() = std::move(factory); }

void GameScene::setLevelScene(SceneFactory factory) { levelFactory() = std::move(factory); }

// Works in a fixed order: load, find the panel, fill in results, shrink, attach, connect. The
// handler is a pointer to a member function, which lets the same builder serve dialogs whose
// buttons act differently.
eng::Ptr<eng::Node> GameScene::showDialog(const char* layout, const char* panelName, bool results,
                                          DialogHandler handler)
{
    eng::Ptr<eng::Node> dialog = eng::ui::LayoutLoader::createNode(languagePath + layout);
    eng::Node* panel = dialog ? dialog->getChildByName(panelName) : nullptr;
    // Nothing has been attached or pushed yet, so returning null here leaves the scene as it was
    // and the caller decides how to go on.
    if (panel == nullptr) {
        return nullptr;
    }
    if (results) {
        showResultInfo(panel);
    }
    // Starts at nothing and eases out with a slight overshoot past full size before settling at 1.
    // The panel is what scales, not the dialog node around it.
    panel->setScale(0.0f);
    panel->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowSeconds, 1.0f)));
    addChild(dialog, kDialogZOrder);
    if (_guideLayer) {
        _guideLayer->pushView(dialog.get());
    }
    // Direct children of the panel are connected, not deeper descendants. A button nested in
    // another container of the layout would get no listener from this loop.
    for (const eng::Ptr<eng::Node>& child : panel->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            widget->addTouchEventListener(
                [this, handler](eng::Ref* sender, eng::ui::TouchEventType type) { (this->*handler)(sender, type); });
        }
    }
    return dialog;
}

// ---------------------------------------------------------------- pause

void GameScene::openPauseDialog()
{
    pauseGame();
    _pauseDialog = showDialog(kPauseLayout, kPausePanel, false, &GameScene::onPauseCallBack);
    if (!_pauseDialog) {
        // Recorded as missing: a pause nobody could end would freeze the battle for good.
        resumeGame();
        return;
    }
    if (_guideLayer) {
        _guideLayer->showMask(true);
    }
    eng::Node* panel = _pauseDialog->getChildByName(kPausePanel);
    // Beside the settings: the Options screen, over the paused battle.
    if (panel != nullptr) {
        MenuParts::button(*panel, "gamePause/btn_options", "optionsBtn", kPauseOptionsAt,
                          [this] { OptionsLayer::showOver(*this); });
    }
    // A practice keeps nothing: no purchase or claim is offered that it would take back.
    for (const char* name : {"upgradeBtn", "taskBtn"}) {
        if (eng::Node* button = panel != nullptr ? panel->getChildByName(name) : nullptr) {
            button->setVisible(!PlayRules::practice());
        }
    }
}

void GameScene::onPauseCallBack(eng::Ref* button, eng::ui::TouchEventType type)
{
    if (type != eng::ui::TouchEventType::Ended || _leaving) {
        return;
    }
    const std::string name = nameOf(button);
    if (name == "settingBtn") {
        openSettingPopup();
    } else if (name == "upgradeBtn") {
        openGarage();
    } else if (name == "taskBtn") {
        openTaskPopup();
    } else if (name == "resumeBtn") {
        if (_guideLayer) {
            _guideLayer->popView(_pauseDialog.get());
        }
        resumeGame();
    } else if (name == "backBtn") {
        leaveBattle(levelSelect(), kLevelSelectFadeSeconds);
    } else if (name == "restartBtn") {
        // A fresh battle of the same level, as the garage's START makes one; a practice
        // starts again as a practice.
        const SceneFactory next = PlayRules::practice() ? SceneFactory(practiceAgain) : SceneFactory(&GameScene::createScene);
        askBeforeLeaving(MenuParts::text(GameTexts::kRestartQuestion), next, kEnterFadeSeconds);
    } else if (name == "quitBtn") {
        // Left unfinished, as the Levels button leaves it: nothing is won or kept.
        askBeforeLeaving(MenuParts::text(GameTexts::kQuitToTitleQuestion), &LogoScene::createScene, kTitleFadeSeconds);
    }
    playButtonSound();
}

void GameScene::askBeforeLeaving(const std::string& question, SceneFactory next, float fadeSeconds)
{
    _leaveQuestion = PayConfirmLayer::create([this, next = std::move(next), fadeSeconds](PAY answer) {
        if (_guideLayer) {
            _guideLayer->popView(_leaveQuestion.get());
        }
        if (answer == PAY_SUCCESS && !_leaving) {
            leaveBattle(next, fadeSeconds);
        }
    });
    if (!_leaveQuestion) {
        return;
    }
    if (eng::Node* frame = _leaveQuestion->getItemBg()) {
        frame->setVisible(false);
    }
    if (auto* words = dynamic_cast<eng::ui::TextBMFont*>(_leaveQuestion->getPayDetail())) {
        words->setString(question);
        words->setPositionY(kQuestionY);
    }
    addChild(_leaveQuestion, kDialogZOrder);
    if (_guideLayer) {
        _guideLayer->pushView(_leaveQuestion.get());
    }
}

void GameScene::openSettingPopup()
{
    // The callback looks the popup up through the member when a button is pressed. It could not
    // capture the pointer, because the popup is still being created when the lambda is made.
    _settingPopup = SettingLayer::create([this](const std::string& buttonName) {
        if (buttonName == kCloseButton && _guideLayer) {
            _guideLayer->popView(_settingPopup.get());
        }
    });
    if (!_settingPopup) {
        return;
    }
    addChild(_settingPopup, kDialogZOrder);
    if (_guideLayer) {
        _guideLayer->pushView(_settingPopup.get());
    }
}

void GameScene::openTaskPopup()
{
    // Same arrangement as the settings popup: names other than the close button pass through here
    // without effect, and closing pops the view but leaves the pause dialog and the pause in
    // place.
    _taskPopup = TaskLayer::create([this](const std::string& buttonName) {
        if (buttonName == kCloseButton && _guideLayer) {
            _guideLayer->popView(_taskPopup.get());
        }
    });
    if (!_taskPopup) {
        return;
    }
    addChild(_taskPopup, kDialogZOrder);
    if (_guideLayer) {
        _guideLayer->pushView(_taskPopup.get());
    }
}

void GameScene::openGarage()
{
    // The battle stays paused underneath; coming back, onEnter pauses it again.
    if (const eng::Ptr<eng::Scene> scene = garage()()) {
        eng::Director::getInstance()->pushScene(scene.get());
    }
}

// ---------------------------------------------------------------- relive and game over

void GameScene::openReliveOffer()
{
    // Once the boss is down the level is won: a stray shot may still destroy the tank, but
    // pausing for an offer then would hold back the win and its saved progress for good.
    if (isBossDead || _winPending) {
        return;
    }
    // An offer that still has a parent is still on screen. Returning keeps a second loss from
    // stacking another offer and pausing again.
    if (_reliveOffer && _reliveOffer->getParent() != nullptr) {
        return;
    }
    _reliveOffer = showOffer(PAY_RELIVE, [this](PAY result) { onReliveCallBack(result); });
    if (!_reliveOffer) {
        // Without the offer there is nothing to refuse: the battle is lost at once.
        pauseGame();
        openGameOverDialog();
    }
}

void GameScene::onReliveCallBack(PAY result)
{
    // The offer keeps itself alive while it reports.
    if (_guideLayer) {
        // The pop needs the pointer, so it comes before the member is cleared. Clearing it also
        // lets openReliveOffer make a fresh offer after the next loss.
        _guideLayer->popView(_reliveOffer.get());
    }
    _reliveOffer = nullptr;
    // A refused offer skips resumeGame: the battle stays paused beneath the game-over dialog.
    if (result != PAY_SUCCESS) {
        openGameOverDialog();
        return;
    }
    // Combatants read this flag, so it is cleared, and the tank restored and shielded for 5
    // seconds, before resumeGame sets them moving.
    isGameOver = false;
    if (_tank) {
        _tank->reset();
        _tank->refreshPlayerState();
        _tank->setProtectTime(kReliveShieldSeconds);
    }
    animateTankBars();
    resumeGame();
}

void GameScene::openGameOverDialog()
{
    tellEnd(false);
    _gameOverDialog = showDialog(kGameOverLayout, kResultPanel, true, &GameScene::onGameOverCallBack);
    eng::Node* panel = _gameOverDialog ? _gameOverDialog->getChildByName(kResultPanel) : nullptr;
    if (panel == nullptr) {
        return;
    }
    if (PlayRules::practice()) {
        showPracticeButtons(panel, "gameOver/");
    }
    if (isBossCome) {
        showLossTip(panel);
    }
}

void GameScene::showLossTip(eng::Node* panel)
{
    // Between the figures and the buttons.
    constexpr float kTipY = 104.0f;
    constexpr float kTipScale = 0.8f;
    const std::string line = LossTip::take(MenuParts::english());
    if (line.empty()) {
        return;
    }
    eng::Ptr<eng::LabelBMFont> tip = eng::LabelBMFont::create(line, languagePath + kNewBestFont);
    if (!tip) {
        return;
    }
    tip->setName("lossTip");
    tip->setScale(kTipScale);
    tip->setPosition({panel->getContentSize().width / 2.0f, kTipY});
    panel->addChild(tip, 1);
}

void GameScene::openWinDialog()
{
    _winDialog = showDialog(kWinLayout, kResultPanel, true, &GameScene::onGameWinCallBack);
    eng::Node* panel = _winDialog ? _winDialog->getChildByName(kResultPanel) : nullptr;
    markNewBests(panel);
    if (panel != nullptr && PlayRules::practice()) {
        showPracticeButtons(panel, "gameWin/");
    }
    // The win pauses nothing, so the overlay is darkened here rather than by a pause.
    if (_winDialog && _guideLayer) {
        _guideLayer->showMask(true);
    }
}

// Shows the gold and kills of this battle, not the saved balance. The cast gives null for a
// missing time label as well as for one of another type, and both are skipped.
void GameScene::showResultInfo(eng::Node* panel)
{
    if (panel == nullptr) {
        return;
    }
    countUp(panel, "coinLabel", totalGold);
    if (auto* time = dynamic_cast<eng::ui::TextBMFont*>(panel->getChildByName("timeLabel"))) {
        time->setString(formatPlayTime(playTime));
    }
    countUp(panel, "killLabel", killNum);
}

void GameScene::markNewBests(eng::Node* panel) const
{
    constexpr struct {
        BestFigure figure;
        const char* label;
    } kMarked[] = {{BestFigure::Gold, "coinLabel"}, {BestFigure::Time, "timeLabel"}, {BestFigure::Kills, "killLabel"}};
    // Inside the row, left of the figure with room for it to count up to six digits.
    constexpr float kFigureRoom = 112.0f;
    constexpr float kMarkScale = 0.75f;
    for (const auto& marked : kMarked) {
        eng::Node* figure = panel != nullptr ? panel->getChildByName(marked.label) : nullptr;
        if (figure == nullptr || !_newBests.of(marked.figure)) {
            continue;
        }
        eng::Ptr<eng::LabelBMFont> mark = eng::LabelBMFont::create(MenuParts::text(GameTexts::kNewBest), languagePath + kNewBestFont);
        if (!mark) {
            continue;
        }
        mark->setName(std::string(marked.label) + "NewBest");
        mark->setAnchorPoint({1.0f, 0.5f});
        mark->setScale(kMarkScale);
        const eng::Rect box = figure->getBoundingBox();
        mark->setPosition({box.getMaxX() - kFigureRoom, box.getMidY()});
        panel->addChild(mark, 1);
    }
}

std::string GameScene::formatPlayTime(float seconds)
{
    // Zero, negative and NaN times all fail the comparison and give 0:00. As an example, 125.9 is
    // cut to 125, then 125 / 60 = 2 and 125 % 60 = 5 print as 2:05.
    const int whole = seconds > 0.0f ? static_cast<int>(seconds) : 0;
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d", whole / 60, whole % 60);
    return text;
}

// ---------------------------------------------------------------- result buttons

void GameScene::onGameOverCallBack(eng::Ref* button, eng::ui::TouchEventType type) { onResultCallBack(button, type); }

void GameScene::onGameWinCallBack(eng::Ref* button, eng::ui::TouchEventType type) { onResultCallBack(button, type); }

void GameScene::onResultCallBack(eng::Ref* button, eng::ui::TouchEventType type)
{
    if (type != eng::ui::TouchEventType::Ended || _leaving) {
        return;
    }
    const std::string name = nameOf(button);
    if (name == "retryBtn" && PlayRules::practice()) {
        leaveBattle(practiceAgain, kLevelSelectFadeSeconds);
    } else if (name == "retryBtn") {
        leaveBattle(awardOr(garage()), kGarageFadeSeconds);
    } else if (name == "resumeBtn") {
        if (_guideLayer) {
            _guideLayer->popView(_pauseDialog.get());
        }
        resumeGame();
    } else if (name == "homeBtn") {
        leaveBattle(awardOr(levelSelect()), kLevelSelectFadeSeconds);
    }
    playButtonSound();
}

GameScene::SceneFactory GameScene::awardOr(SceneFactory otherwise)
{
    // Either way out of the first clear's win dialog passes the award screen, so the award
    // is not lost to the button pressed; it goes on to the garage by itself.
    if (!_awardDue || !otherwise) {
        return otherwise;
    }
    // Cleared as soon as the detour is chosen, so a later call returns its destination unchanged.
    _awardDue = false;
    // The lambda holds its own copy of the destination and does not use the battle, so it can run
    // after cleanupGameData. If the award scene cannot be made, it goes straight to that
    // destination.
    return [otherwise] {
        eng::Ptr<eng::Scene> award = AwardScene::createScene();
        return award ? award : otherwise();
    };
}

void GameScene::leaveBattle(const SceneFactory& factory, float fadeSeconds)
{
    if (!factory) {
        return;
    }
    // Emptied first: the next screen may bind the controllers to itself.
    _leaving = true;
    cleanupGameData();
    // Whatever a practice changed goes; AGAIN starts the next one on the same record.
    if (PlayRules::practice()) {
        Global::endPractice();
        PlayRules::setPractice(false);
    }
    const eng::Ptr<eng::Scene> next = factory();
    if (!next) {
        return;
    }
    if (const eng::Ptr<eng::TransitionFade> fade = eng::TransitionFade::create(fadeSeconds, next.get())) {
        eng::Director::getInstance()->replaceScene(fade.get());
    }
}
