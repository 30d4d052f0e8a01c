/*
 * Feeds synthetic SDL events to a window on the dummy video driver and checks what its listener is
 * told. Setup opens a 1000 x 600 window and discards the start-up events. A test then pushes
 * events, and one pump polls the window and returns the recorded words, in order, as a string to
 * compare. Without that driver the tests are skipped.
 */
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SyntheticEvents.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace {

using namespace eng::sdl;

// Writes down what the window reported, one word per event.
class Recorder : public WindowListener {
public:
    void onTouch(TouchPhase phase, int id, const eng::Vec2& p) override
    {
        // Indexed by the phase's value, so the words must stay in the order of TouchPhase.
        const char* names[] = {"began", "moved", "ended"};
        log << names[static_cast<int>(phase)] << id << "@" << p.x << "," << p.y << " ";
    }
    void onKey(Key key) override { log << (key == Key::Back ? "back " : "confirm "); }
    void onBackground() override { log << "background "; }
    void onForeground() override { log << "foreground "; }
    void onQuit() override { log << "quit "; }

    std::string take()
    {
        std::string s = log.str();
        // Emptied on reading, so the next take returns just what came after.
        log.str({});
        return s;
    }
    std::ostringstream log;
};

// A real window on SDL's dummy video driver, which needs no display.
class SdlWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the window is created, because SDL picks its video driver when video starts.
        setenv("SDL_VIDEODRIVER", "dummy", 1);
        std::string error;
        WindowOptions options;
        options.width = 1000;
        options.height = 600;
        _window = SdlWindow::create(options, error);
        if (!_window) {
            GTEST_SKIP() << "no dummy video driver: " << error;
        }
        _window->pollEvents(_events); // whatever the driver sent on opening
        _events.take();
    }

    std::string pump()
    {
        _window->pollEvents(_events);
        return _events.take();
    }

    std::unique_ptr<SdlWindow> _window;
    Recorder _events;
};

TEST_F(SdlWindowTest, MouseBecomesTouchesInDesignPoints)
{
    // Window pixels scale by 0.8 and y flips: (250, 150) becomes x 200 and y 480 - 120 = 360. The
    // touch id is the button number less one, so button 3 reports id 2.
    pushMouseButton(500, 300, true);
    pushMouseMotion(250, 150, true);
    pushMouseMotion(260, 150, false); // no button held: not a touch
    pushMouseButton(0, 600, false);
    pushMouseButton(1000, 0, true, 3);
    EXPECT_EQ(pump(), "began0@400,240 moved0@200,360 ended0@0,0 began2@800,480 ");
}

TEST_F(SdlWindowTest, FingersAreTouchesOfTheirOwnAndTheirMouseCopiesAreDropped)
{
    // Finger ids are reported from 8 up, clear of the mouse's ids.
    pushFinger(0, 0.5f, 0.5f, 0);
    pushFinger(1, 0.25f, 1.0f, 0, false);
    pushFinger(0, 1.0f, 0.0f, 1);
    pushFinger(1, 0.25f, 1.0f, 2, false);
    pushFinger(0, 1.0f, 0.0f, 2);
    EXPECT_EQ(pump(), "began8@400,240 began9@200,0 moved8@800,480 ended9@200,0 ended8@800,480 ");
}

TEST_F(SdlWindowTest, EscapeIsBackAndEnterConfirms)
{
    pushKey(true);
    pushKey(false);
    EXPECT_EQ(pump(), "back confirm ");
}

TEST_F(SdlWindowTest, BackgroundUntilFocusedAndRestoredAgain)
{
    pushWindowChange(WindowChange::FocusLost);
    pushWindowChange(WindowChange::Minimised);
    // Two causes, one report: the foreground word comes once both are undone.
    EXPECT_EQ(pump(), "background ");
    EXPECT_TRUE(_window->isInBackground());
    pushWindowChange(WindowChange::Restored);
    EXPECT_EQ(pump(), "") << "restored but still without focus";
    pushWindowChange(WindowChange::FocusGained);
    EXPECT_EQ(pump(), "foreground ");
    EXPECT_FALSE(_window->isInBackground());
    pushWindowChange(WindowChange::Minimised);
    pushWindowChange(WindowChange::Restored);
    EXPECT_EQ(pump(), "background foreground ");
}

TEST_F(SdlWindowTest, NoPadNoRumble)
{
    EXPECT_EQ(_window->connectedPads(), 0);
    EXPECT_FALSE(_window->rumble(0.5f, 100));
}

TEST_F(SdlWindowTest, ClosingTheWindowQuits)
{
    pushWindowChange(WindowChange::Close);
    pushQuit();
    EXPECT_EQ(pump(), "quit quit ");
}

} // namespace
