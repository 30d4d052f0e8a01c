#include "app/DesktopListener.h"
#include "app/HostOverlay.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SyntheticEvents.h"
#include "backends/sdl/VirtualPad.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"

#include "tests/app/StubDelegate.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

using namespace eng::sdl;

const char* keyWord(eng::KeyCode key)
{
    constexpr const char* kNames[] = {"none", "back", "menu", "enter", "space", "left", "right", "up",
                                      "down", "pause", "action1", "action2", "action3", "mute",
                                      "pageup", "pagedown"};
    return kNames[static_cast<int>(key)];
}

// Real SDL events on the dummy video driver, through the bindings, as the game's keys.
class DesktopInputTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        // The dummy driver's window never has the focus SDL waits for before it reports pads.
        setenv("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS", "1", 1);
        std::string error;
        WindowOptions options;
        options.width = 1000;
        options.height = 480;
        options.scale = ScaleMode::Fit;
        _window = SdlWindow::create(options, error);
        if (!_window) {
            GTEST_SKIP() << "no dummy video driver: " << error;
        }
        _keys = eng::EventListenerKeyboard::create();
        _keys->onKeyPressed = [this](eng::KeyCode k, eng::Event*) { _log << "+" << keyWord(k) << " "; };
        _keys->onKeyReleased = [this](eng::KeyCode k, eng::Event*) { _log << "-" << keyWord(k) << " "; };
        eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(_keys, 1);
        _listener.setFullscreenToggle([this] {
            _log << "fullscreen ";
            _window->toggleFullscreen();
        });
        _listener.watch([this](const app::TouchInput& input) { _seen.push_back(input); });
        pump();
    }
    void TearDown() override
    {
        _window.reset();
        eng::Director::destroyInstance();
    }

    std::string pump()
    {
        _window->pollEvents(_listener);
        std::string s = _log.str();
        _log.str({});
        return s;
    }
    static void key(const std::string& name, bool down, bool alt = false) { pushKeyNamed(name, down, alt); }

    std::unique_ptr<SdlWindow> _window;
    app_test::StubDelegate _delegate;
    app::HostOverlay _overlay;
    app::DesktopListener _listener{_delegate, _overlay};
    eng::Ptr<eng::EventListenerKeyboard> _keys;
    std::ostringstream _log;
    std::vector<app::TouchInput> _seen;
};

TEST_F(DesktopInputTest, KeysBecomeGameKeysThroughTheBindings)
{
    key("Right", true);
    key("D", true); // the same action again: still one press
    key("Right", false);
    key("D", false);
    EXPECT_EQ(pump(), "+right -right ");
    key("J", true);
    key("J", false);
    key("3", true);
    EXPECT_EQ(pump(), "+action1 -action1 +action3 ");
    key("Escape", true);
    key("Escape", false);
    EXPECT_EQ(pump(), "-back ") << "Back is one release, when the key goes down";
    key("Space", true);
    key("P", true);
    key("M", true);
    key("Q", true); // bound to nothing
    EXPECT_EQ(pump(), "+enter +pause +mute ");
    EXPECT_EQ(_listener.lastDevice(), app::InputDevice::Keyboard);
    EXPECT_EQ(_listener.skillHint(0), "1");
    EXPECT_EQ(_listener.skillHint(2), "3");
    // Keys in use and the mouse still for two seconds: the pointer hides, and a move shows it.
    EXPECT_TRUE(_listener.wantsCursor(1.5));
    EXPECT_FALSE(_listener.wantsCursor(0.6));
    pushMouseMotion(10, 10, false);
    pump();
    EXPECT_TRUE(_listener.wantsCursor(3.0));
    // What a recording keeps: the game's keys, not the keyboard's.
    ASSERT_FALSE(_seen.empty());
    EXPECT_EQ(_seen.front().phase, app::TouchPhase::KeyDown);
    EXPECT_EQ(_seen.front().id, static_cast<int>(eng::KeyCode::Right));
}

// A Controls screen waiting for a key is offered each key and pad button first, named as the
// bindings spell it; what it takes never reaches the game, and a release it did not see is no
// release of a game key.
TEST_F(DesktopInputTest, AWaitingCaptureTakesKeysAndButtonsBeforeTheBindings)
{
    std::vector<std::string> offered;
    bool taking = true;
    _listener.setCapture([&](const std::string& name, bool pad) {
        offered.push_back(pad ? "pad " + name : name);
        return taking;
    });
    key("Return", true, true);
    key("Return", false);
    key("Left Alt", true, true);
    key("J", true);
    key("J", false);
    EXPECT_EQ(pump(), "") << "nothing reached the game";
    _listener.onPadButton("x", true);
    _listener.onPadButton("x", false);
    EXPECT_EQ(offered, (std::vector<std::string>{"Alt+Return", "Left Alt", "J", "pad x"}));
    EXPECT_EQ(_listener.lastDevice(), app::InputDevice::Pad);
    taking = false;
    key("J", true);
    key("J", false);
    EXPECT_EQ(pump(), "+action1 -action1 ") << "a key the capture leaves goes on as ever";
    _listener.setCapture(nullptr);
}

TEST_F(DesktopInputTest, AltEnterAndF11ToggleFullscreenAndClicksStillLandRight)
{
    // 1000 x 480 fitted: the 800 x 480 area between bars of 100.
    pushMouseButton(100, 0, true);
    pushMouseButton(100, 0, false);
    pump();
    ASSERT_EQ(_seen.size(), 2u);
    EXPECT_NEAR(_seen[0].point.x, 0.0f, 0.01f);
    EXPECT_NEAR(_seen[0].point.y, 480.0f, 0.01f);
    EXPECT_EQ(_listener.lastDevice(), app::InputDevice::Pointer);
    EXPECT_EQ(_listener.skillHint(0), "") << "no hints after the mouse";

    key("Return", true, true);
    key("Return", false, true);
    EXPECT_EQ(pump(), "fullscreen ") << "Alt+Enter is no confirm";
    EXPECT_TRUE(_window->isFullscreen());
    int w = 0;
    int h = 0;
    _window->size(w, h);
    _seen.clear();
    // The middle of whatever the screen is, is the middle of the play area.
    pushMouseButton(w / 2, h / 2, true);
    pump();
    ASSERT_EQ(_seen.size(), 1u);
    EXPECT_NEAR(_seen[0].point.x, 400.0f, 1.0f);
    EXPECT_NEAR(_seen[0].point.y, 240.0f, 1.0f);
    key("F11", true);
    key("F11", false);
    EXPECT_EQ(pump(), "fullscreen ");
    EXPECT_FALSE(_window->isFullscreen());

    // A quick Alt+Enter: Alt goes up with Enter, so the release comes without Alt. It still
    // lets go of the fullscreen it pressed, and both keys work again after it.
    for (const bool fullscreen : {true, false}) {
        key("Return", true, true);
        key("Return", false, false);
        EXPECT_EQ(pump(), "fullscreen ") << "a release is no confirm";
        EXPECT_EQ(_window->isFullscreen(), fullscreen);
    }
    key("Return", true, true);
    key("Return", false, false);
    key("F11", true);
    key("F11", false);
    EXPECT_EQ(pump(), "fullscreen fullscreen ");
    EXPECT_FALSE(_window->isFullscreen());
}

TEST_F(DesktopInputTest, PadsPlugInAndTheFirstOneUsedIsHeard)
{
    VirtualPad first;
    if (!first.attached()) {
        GTEST_SKIP() << "no virtual pads: " << first.error();
    }
    pump();
    EXPECT_EQ(_window->connectedPads(), 1);
    first.setButton("x", true);
    EXPECT_EQ(pump(), "+action1 ");
    first.setButton("x", false);
    first.setButton("start", true);
    EXPECT_EQ(pump(), "-action1 +pause ");
    EXPECT_EQ(_listener.lastDevice(), app::InputDevice::Pad);
    EXPECT_EQ(_listener.skillHint(0), "X");
    EXPECT_EQ(_listener.skillHint(2), "RB");
    first.setButton("start", false);
    pump();

    // The stick leans past its dead zone to count, and lets go on the way back.
    first.setAxis("leftx", -0.2f);
    EXPECT_EQ(pump(), "");
    first.setAxis("leftx", -0.8f);
    EXPECT_EQ(pump(), "+left ");
    first.setAxis("leftx", -0.4f);
    EXPECT_EQ(pump(), "");
    first.setAxis("leftx", 0.0f);
    first.setAxis("lefty", 0.9f);
    EXPECT_EQ(pump(), "-left +down ");

    VirtualPad second;
    ASSERT_TRUE(second.attached()) << second.error();
    pump();
    EXPECT_EQ(_window->connectedPads(), 2);
    second.setButton("y", true);
    EXPECT_EQ(pump(), "") << "the first pad is the one heard";

    // Unplugged while leaning: the scope must not drive on by itself.
    first.unplug();
    EXPECT_EQ(pump(), "-down ");
    EXPECT_EQ(_window->connectedPads(), 1);
    second.setButton("y", false);
    second.setButton("b", true);
    EXPECT_EQ(pump(), "-back ");
    // A shoulder is a skill in a battle and a page in a list: both go out.
    second.setButton("rightshoulder", true);
    EXPECT_EQ(pump(), "+action3 +pagedown ");
    second.setButton("leftshoulder", true);
    EXPECT_EQ(pump(), "+pageup ");
}

} // namespace
