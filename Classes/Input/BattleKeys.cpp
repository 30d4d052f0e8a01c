/*
 * Turns key events into what the battle's own controls would do. Arrow keys only mark a direction
 * as held; the per-frame update turns the held ones into a scope movement through Joystick. Skill
 * and pause keys act at once by pressing the matching widget, after a check of the battle's state.
 * The same update keeps the key hints on the skill buttons in step with the hint source, which is
 * shared by all instances and may be set before any battle exists.
 */
#include "Input/BattleKeys.h"

#include "Screens/GameScene.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Widgets/Joystick.h"
#include "Widgets/MaskLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/ui/Widget.h"

#include <optional>

namespace {

constexpr const char* kHintFont = "ui/common/task.fnt";
constexpr float kHintScale = 0.8f;

// A function-local static is built on first use, so a host may set the source at any time without
// depending on the start-up order of globals.
BattleKeys::HintSource& hintSource()
{
    static BattleKeys::HintSource source;
    return source;
}

std::optional<ScopeDriver::Direction> directionOf(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Left:
        return ScopeDriver::Direction::Left;
    case eng::KeyCode::Right:
        return ScopeDriver::Direction::Right;
    case eng::KeyCode::Up:
        return ScopeDriver::Direction::Up;
    case eng::KeyCode::Down:
        return ScopeDriver::Direction::Down;
    default:
        return std::nullopt;
    }
}

// The result indexes the skill buttons; -1 means the key belongs to no skill.
int skillOf(eng::KeyCode key)
{
    switch (key) {
    case eng::KeyCode::Action1:
        return GameScene::kSkillBullets;
    case eng::KeyCode::Action2:
        return GameScene::kSkillFireRain;
    case eng::KeyCode::Action3:
        return GameScene::kSkillThunder;
    default:
        return -1;
    }
}

// Depth first: a child's whole subtree is searched before its next sibling, and the first match
// wins. The root's own name is not compared.
eng::Node* findNamed(eng::Node* root, const std::string& name)
{
    if (root == nullptr) {
        return nullptr;
    }
    for (const eng::Ptr<eng::Node>& child : root->getChildren()) {
        if (child->getName() == name) {
            return child.get();
        }
        if (eng::Node* found = findNamed(child.get(), name)) {
            return found;
        }
    }
    return nullptr;
}

bool isOpen(const eng::Node* dialog) { return dialog != nullptr && dialog->getParent() != nullptr; }

// The pause dialog is in front when it is the top view of the battle's overlay.
bool pauseDialogInFront(const GameScene& battle)
{
    eng::Node* dialog = battle.getPauseDialog();
    if (!isOpen(dialog)) {
        return false;
    }
    const MaskLayer* overlay = battle.getGuideLayer();
    // With no overlay, or one without views, an open dialog has nothing above it there and counts
    // as in front.
    return overlay == nullptr || overlay->getViews().empty() || overlay->getViews().back().get() == dialog;
}

// Shared gate for skills and pausing, so neither acts during a pause, after the end, or while the
// battle is not the running scene.
bool battleRunsFreely(const GameScene& battle)
{
    return !Global::isGamePause && !battle.isGameOver && !battle.isBossDead && battle.isRunning();
}

} // namespace

eng::Ptr<BattleKeys> BattleKeys::create() { return eng::createWithInit<BattleKeys>(); }

bool BattleKeys::init()
{
    if (!eng::Node::init()) {
        return false;
    }
    _listener = eng::EventListenerKeyboard::create();
    _listener->onKeyPressed = [this](eng::KeyCode key, eng::Event*) { onKey(key, true); };
    _listener->onKeyReleased = [this](eng::KeyCode key, eng::Event*) { onKey(key, false); };
    // Scene graph priority ties the listener to this node, so it hears keys as part of the
    // battle's tree.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(_listener, this);
    return true;
}

void BattleKeys::setHintSource(HintSource source) { hintSource() = std::move(source); }

eng::LabelBMFont* BattleKeys::getHint(int skill) const
{
    return skill >= 0 && skill < static_cast<int>(_hints.size()) ? _hints[static_cast<std::size_t>(skill)].get()
                                                                 : nullptr;
}

// A small label in each skill button's top-right corner, hidden until a key is in use.
void BattleKeys::createHints()
{
    GameScene* battle = GameScene::getInstance();
    for (int skill = 0; skill < GameScene::kSkillCount && battle != nullptr; ++skill) {
        eng::ui::Widget* button = battle->getSkillButton(skill);
        // Slots already filled are passed over, so a later call adds only the labels that are
        // missing.
        if (button == nullptr || _hints[static_cast<std::size_t>(skill)]) {
            continue;
        }
        eng::Ptr<eng::LabelBMFont> hint = eng::LabelBMFont::create("", languagePath + kHintFont);
        if (!hint) {
            continue;
        }
        hint->setAnchorPoint({1.0f, 1.0f});
        hint->setScale(kHintScale);
        const eng::Size& size = button->getContentSize();
        // The anchor is the label's top-right corner, so placing it at the button's full size
        // tucks it inside that corner.
        hint->setPosition({size.width, size.height});
        hint->setVisible(false);
        button->addChild(hint, 10);
        _hints[static_cast<std::size_t>(skill)] = hint;
    }
}

void BattleKeys::showHints()
{
    // Made on first need: runs without hints (headless, tests) load no font for them.
    if (hintSource() && !_hints[0]) {
        createHints();
    }
    for (std::size_t skill = 0; skill < _hints.size(); ++skill) {
        eng::LabelBMFont* hint = _hints[skill].get();
        if (hint == nullptr) {
            continue;
        }
        const std::string text = hintSource() ? hintSource()(static_cast<int>(skill)) : std::string();
        // The source is asked every frame, but the text is set only when it differs, which spares
        // laying the label out again.
        if (text != hint->getString()) {
            hint->setString(text);
        }
        hint->setVisible(!text.empty());
    }
}

void BattleKeys::onEnter()
{
    eng::Node::onEnter();
    // Keys let go while the battle was away (the garage) never arrive here.
    _driver.releaseAll();
    scheduleUpdate();
}

// Runs only while this node's updates do, which is why a held arrow does not move the scope in a
// paused battle.
void BattleKeys::update(float dt)
{
    showHints();
    const eng::Vec2 delta = _driver.step(dt);
    if (delta.x != 0.0f || delta.y != 0.0f) {
        Joystick::moveScopeBy(delta);
    }
}

void BattleKeys::onKey(eng::KeyCode key, bool pressed)
{
    // Arrows are handled before any look at the battle, so a release always reaches the driver; a
    // lost one would leave the direction held.
    if (const std::optional<ScopeDriver::Direction> direction = directionOf(key)) {
        _driver.setHeld(*direction, pressed);
        return;
    }
    GameScene* battle = GameScene::getInstance();
    if (battle == nullptr) {
        return;
    }
    // Back arrives as a release only; the other keys act when they go down.
    if (key == eng::KeyCode::Back || (pressed && key == eng::KeyCode::Pause)) {
        togglePause();
        return;
    }
    const int skill = skillOf(key);
    if (pressed && skill >= 0 && battleRunsFreely(*battle)) {
        if (eng::ui::Widget* button = battle->getSkillButton(skill)) {
            button->press();
        }
    }
}

void BattleKeys::togglePause()
{
    // onKey has already made sure that there is a battle.
    GameScene* battle = GameScene::getInstance();
    if (pauseDialogInFront(*battle)) {
        if (auto* resume = dynamic_cast<eng::ui::Widget*>(findNamed(battle->getPauseDialog(), "resumeBtn"))) {
            resume->press();
        }
        // Returns even if no resume button was found, so a press over an open pause dialog never
        // falls through to the pause button.
        return;
    }
    pauseRunningBattle();
}

bool BattleKeys::pauseRunningBattle()
{
    GameScene* battle = GameScene::getInstance();
    if (battle == nullptr || !battleRunsFreely(*battle)) {
        return false;
    }
    eng::ui::Widget* button = battle->getPauseButton();
    // True only if the button took the press, which is what the caller learns.
    return button != nullptr && button->press();
}
