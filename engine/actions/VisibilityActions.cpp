/*
 * Sets or flips the target's visibility from update, ignoring the progress value and doing nothing
 * without a target. Each clone or reverse is a freshly created action, as there are no settings to
 * copy.
 */
#include "engine/actions/VisibilityActions.h"

#include "engine/base/Node.h"

namespace eng {

Ptr<Show> Show::create() { return createWithInit<Show>(); }
Ptr<Action> Show::clone() const { return create(); }
Ptr<Action> Show::reverse() const { return Hide::create(); }
void Show::update(float)
{
    if (_target) {
        _target->setVisible(true);
    }
}

Ptr<Hide> Hide::create() { return createWithInit<Hide>(); }
Ptr<Action> Hide::clone() const { return create(); }
Ptr<Action> Hide::reverse() const { return Show::create(); }
void Hide::update(float)
{
    if (_target) {
        _target->setVisible(false);
    }
}

Ptr<ToggleVisibility> ToggleVisibility::create() { return createWithInit<ToggleVisibility>(); }
Ptr<Action> ToggleVisibility::clone() const { return create(); }
void ToggleVisibility::update(float)
{
    if (_target) {
        // Depends on the current state, so a second call undoes the first.
        _target->setVisible(!_target->isVisible());
    }
}

} // namespace eng
