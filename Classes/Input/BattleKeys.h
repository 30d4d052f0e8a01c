#pragma once

#include "Widgets/ScopeDriver.h"

#include "engine/base/Node.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/labels/LabelBMFont.h"

#include <array>
#include <functional>
#include <string>

class GameScene;

// The battle's keys and pad buttons, after their bindings: the arrows drive the scope
// (through the same clamp as the stick), the three actions press the skill buttons and
// Pause or Back press the pause button, or the pause dialog's resume button while that
// dialog is in front. Presses go through the buttons' own touch callbacks, so stocks,
// cool-downs and sounds are those of a tap. A child of the battle: its listener works
// while the battle is paused, its scope driving does not.
class BattleKeys : public eng::Node {
public:
    static eng::Ptr<BattleKeys> create();
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // Opens the pause dialog unless the battle is paused, over or being left: for the
    // window losing focus. False when nothing was opened.
    static bool pauseRunningBattle();

    // The key or pad button to show on each skill button (0..2), or "" for none: the host
    // shows them while a keyboard or pad is in use. Empty means no hints.
    using HintSource = std::function<std::string(int skill)>;
    static void setHintSource(HintSource source);

    const ScopeDriver& getDriver() const { return _driver; }
    eng::LabelBMFont* getHint(int skill) const;

private:
    void onKey(eng::KeyCode key, bool pressed);
    void togglePause();
    void createHints();
    void showHints();

    ScopeDriver _driver;
    eng::Ptr<eng::EventListenerKeyboard> _listener;
    std::array<eng::Ptr<eng::LabelBMFont>, 3> _hints;
};
