#pragma once

#include "Widgets/ScopeDriver.h"

#include "engine/base/Node.h"
#include "engine/events/EventListenerKeyboard.h"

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

    const ScopeDriver& getDriver() const { return _driver; }

private:
    void onKey(eng::KeyCode key, bool pressed);
    void togglePause();

    ScopeDriver _driver;
    eng::Ptr<eng::EventListenerKeyboard> _listener;
};
