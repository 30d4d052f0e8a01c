#pragma once

#include "engine/base/Node.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"

#include <functional>
#include <vector>

namespace eng::ui {
class ListView;
}

// Menus without a mouse: the arrow keys move a visible frame between the buttons a tap
// could reach on the front-most screen or dialog, and confirm taps the framed one at its
// centre through the event dispatcher, so the button's own callback, sound and rules run
// as for a finger. Hidden and disabled buttons, those under an open dialog and those of
// list rows scrolled out of view are never framed; while a one-tap guide shows, confirm is
// that tap. The frame belongs to the front: when the front changes it goes to the front's
// first button if a key was the last input, and is hidden after a touch from the pointer.
// Back presses the front dialog's close button, or the screen's back arrow. While keys are
// in use a one-line legend of them shows along an edge no button is on. In a battle
// without a dialog the arrows drive the scope and nothing is framed.
class MenuFocus {
public:
    static constexpr int kTapId = 7;
    static constexpr int kFrameZOrder = 10000;
    static constexpr const char* kFrameName = "menuFocusFrame";

    static MenuFocus& getInstance();
    // Listens to the running director's keys and touches, and checks the front every frame.
    void install();

    // The buttons the frame can reach now, in reading order (rows from the top).
    static std::vector<eng::Node*> pressables();
    // The front-most open dialog, else the running scene; null in a running battle.
    static eng::Node* front();

    // The framed button, or null while the frame is hidden.
    eng::Node* focused() const;
    // One step of the frame; the first step shows it on the first button.
    void move(eng::Vec2 direction);
    // Taps the framed button; with the frame hidden it only shows it. False when nothing was tapped.
    bool confirm();
    // Presses what Back presses on the front (its close button, the screen's back arrow).
    // False when the front has nothing for it, so the screen's own Back handling runs.
    bool back();
    // Scrolls the front's list a page down (1) or up (-1) and frames a button shown in it.
    void page(int direction);
    // Whether keys or a pad, not a touch, were the last input: texts that speak of the
    // input have a form for each. False until the first key.
    bool keysInUse() const { return _keyed; }
    // Whether a pad (not a keyboard) was used last, for the key legend's words; the host
    // tells. Without one the legend names the keyboard's keys.
    static void setPadInUse(std::function<bool()> padInUse);

    // Frames this button if the frame is in use (a key was the last input) and it can be reached.
    void suggest(eng::Node* button);
    void hide();
    // As before the first key: nothing framed, touches the input in use (a run that ends).
    void forget();

private:
    MenuFocus() = default;
    void onKey(eng::KeyCode key);
    void setKeyed(bool keyed);
    void refresh();
    void frame(eng::Node* button);
    bool stepInList(bool up);
    void placeFrame();
    void placeLegend(const eng::Node* front, const std::vector<eng::Node*>& buttons);
    void tap(const eng::Vec2& point);

    eng::Ptr<eng::EventListenerKeyboard> _keys;
    eng::Ptr<eng::EventListenerTouchOneByOne> _touches;
    eng::Ptr<eng::Node> _ticker;
    // Kept alive while framed; dropped as soon as it is not among the pressables.
    eng::Ptr<eng::Node> _focused;
    // Compared only, never followed: the front seen on the last frame.
    const eng::Node* _front = nullptr;
    // A key or pad was the last input, so a new front gets the frame.
    bool _keyed = false;
    // The frame went to the front's first button by itself and follows it while the front
    // grows or slides in, until a key moves it.
    bool _firstByItself = false;
    bool _tapping = false;
};
