#pragma once

#include "backends/sdl/WindowListener.h"
#include "engine/base/Node.h"
#include "engine/base/Rect.h"

#include <string>

namespace eng {
class Renderer;
}

namespace app {

// What the desktop host shows over the game: a short toast near the bottom, and the
// yes/no question before quitting. Drawn after the scene, takes input before it.
class HostOverlay {
public:
    using TouchPhase = eng::sdl::WindowListener::TouchPhase;
    using Key = eng::sdl::WindowListener::Key;

    static constexpr float kToastSeconds = 2.0f;

    HostOverlay();

    // Prints the text to standard output too. A new toast replaces the one on show.
    void showToast(const std::string& text);
    void showExitConfirm();

    bool isToastShowing() const { return _toastLeft > 0.0f; }
    const std::string& toastText() const { return _toastText; }
    bool isConfirmingExit() const { return _confirming; }

    void update(float dt);
    void draw(eng::Renderer& renderer);

    // True when the overlay took the input (the question is modal).
    bool handleTouch(TouchPhase phase, const eng::Vec2& point);
    bool handleKey(Key key);

    static eng::Rect yesButton();
    static eng::Rect noButton();

private:
    void answer(bool quit);

    eng::Ptr<eng::Node> _toast;
    eng::Ptr<eng::Node> _question;
    std::string _toastText;
    float _toastLeft = 0.0f;
    bool _confirming = false;
    int _pressed = 0; // 1 yes, 2 no, while a touch that began on it is down
};

} // namespace app
