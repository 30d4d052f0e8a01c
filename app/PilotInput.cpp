/*
 * Input crosses between its recorded form, the names and numbers in a file, and the engine's event
 * dispatcher here. Phase names and key numbers are validated on the way in, and a validated
 * TouchInput is then turned into the matching touch or key call. Both key phases go through the
 * same range check as file reading, so a bad number never becomes a key code.
 */
#include "app/PilotInput.h"

#include "Controller/Battle.h"

#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

namespace app {

std::string_view phaseName(TouchPhase phase)
{
    switch (phase) {
    case TouchPhase::Began:
        return "began";
    case TouchPhase::Moved:
        return "moved";
    case TouchPhase::Ended:
        return "ended";
    case TouchPhase::KeyDown:
        return "keydown";
    case TouchPhase::KeyUp:
        return "keyup";
    }
    // Reached only by a value outside the enum, since the switch returns for each named phase.
    return "ended";
}

std::optional<TouchPhase> phaseFromName(std::string_view name)
{
    // Reuses phaseName for the spelling, so a new phase must join this list too or its name will
    // not read back.
    for (const TouchPhase phase :
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::KeyDown, TouchPhase::KeyUp}) {
        if (phaseName(phase) == name) {
            return phase;
        }
    }
    return std::nullopt;
}

std::optional<eng::KeyCode> keyCodeFromNumber(int number)
{
    // A recording from a damaged or newer file may carry anything.
    if (number <= static_cast<int>(eng::KeyCode::None) || number > static_cast<int>(eng::KeyCode::PageDown)) {
        return std::nullopt;
    }
    return static_cast<eng::KeyCode>(number);
}

void dispatchTouch(const TouchInput& input)
{
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    switch (input.phase) {
    case TouchPhase::Began:
        events->dispatchTouchBegan(input.id, input.point);
        break;
    case TouchPhase::Moved:
        events->dispatchTouchMoved(input.id, input.point);
        break;
    case TouchPhase::Ended:
        events->dispatchTouchEnded(input.id, input.point);
        break;
    case TouchPhase::KeyDown:
        // A number that is no key is dropped without an event.
        if (const std::optional<eng::KeyCode> key = keyCodeFromNumber(input.id)) {
            events->dispatchKeyPressed(*key);
        }
        break;
    case TouchPhase::KeyUp:
        if (const std::optional<eng::KeyCode> key = keyCodeFromNumber(input.id)) {
            events->dispatchKeyReleased(*key);
        }
        break;
    }
}

double battleClock()
{
    return static_cast<double>(Battle::running().playTime());
}

} // namespace app
