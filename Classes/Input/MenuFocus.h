#pragma once

#include "engine/base/Node.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"

#include <vector>

// Menus without a mouse: the arrow keys move a visible frame between the buttons a tap
// could reach on the front-most screen or dialog, and confirm taps the framed one at its
// centre through the event dispatcher, so the button's own callback, sound and rules run
// as for a finger. Hidden and disabled buttons, and those under an open dialog, are never
// framed; while a one-tap guide shows, confirm is that tap. A touch from the pointer hides the frame until a key is used again. In a battle
// without a dialog the arrows drive the scope and nothing is framed.
class MenuFocus {
public:
    static constexpr int kTapId = 7;
    static constexpr int kFrameZOrder = 10000;
    static constexpr const char* kFrameName = "menuFocusFrame";

    static MenuFocus& getInstance();
    // Listens to the running director's keys and touches from now on.
    void install();

    // The buttons the frame can reach now, in reading order (rows from the top).
    static std::vector<eng::Node*> pressables();

    // The framed button, or null while the frame is hidden.
    eng::Node* focused() const;
    // One step of the frame; the first step shows it on the first button.
    void move(eng::Vec2 direction);
    // Taps the framed button; with the frame hidden it only shows it. False when nothing was tapped.
    bool confirm();
    void hide();

private:
    MenuFocus() = default;
    void onKey(eng::KeyCode key);
    void placeFrame();
    void tap(const eng::Vec2& point);

    eng::Ptr<eng::EventListenerKeyboard> _keys;
    eng::Ptr<eng::EventListenerTouchOneByOne> _touches;
    // Kept alive while framed; dropped as soon as it is not among the pressables.
    eng::Ptr<eng::Node> _focused;
    bool _tapping = false;
};
