#include "app/DesktopListener.h"
#include "app/HostOverlay.h"
#include "backends/sdl/SdlWindow.h"
#include "backends/sdl/SyntheticEvents.h"
#include "engine/image/ImageDecoder.h"
#include "engine/scene/Director.h"

#include "tests/app/StubDelegate.h"

#include "tests/app/ServerPicture.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <unistd.h>

namespace {

using namespace eng::sdl;

// What the window shows, as the display server has it when it can tell (X11), else as the
// renderer drew it.
struct Shot {
    int width = 0;
    int height = 0;
    std::array<std::uint32_t, 4> quadrants{}; // 0xRRGGBB at the middle of each quarter
};

constexpr std::array<eng::Color4B, 4> kQuadrantColours{{
    {250, 0, 0, 255},   // bottom left
    {0, 250, 0, 255},   // bottom right
    {0, 0, 250, 255},   // top left
    {250, 250, 0, 255}, // top right
}};

std::uint32_t rgb(const eng::Color4B& c) { return (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b; }

SDL_Window* onlyWindow()
{
    for (Uint32 id = 1; id < 64; ++id) {
        if (SDL_Window* window = SDL_GetWindowFromID(id)) {
            return window;
        }
    }
    return nullptr;
}

bool underX11() { return std::getenv("TANK_X11_WINDOW_TEST") != nullptr; }

// The window's four quarters in four colours, in design points, whatever its size.
void drawQuadrants(SdlRenderer& renderer)
{
    renderer.beginFrame({0, 0, 0, 255});
    for (std::size_t i = 0; i < kQuadrantColours.size(); ++i) {
        const float x = i % 2 == 0 ? 0.0f : 400.0f;
        const float y = i < 2 ? 0.0f : 240.0f;
        const eng::Color4B c = kQuadrantColours[i];
        renderer.drawQuad(nullptr, {{{{x, y}, {0, 1}, c},
                                     {{x + 400, y}, {1, 1}, c},
                                     {{x, y + 240}, {0, 0}, c},
                                     {{x + 400, y + 240}, {1, 0}, c}}});
    }
    renderer.endFrame();
}

Shot shoot(SdlWindow& window)
{
    // Middles of bottom left, bottom right, top left, top right.
    const std::vector<std::pair<float, float>> middles{{0.25f, 0.75f}, {0.75f, 0.75f}, {0.25f, 0.25f}, {0.75f, 0.25f}};
    Shot shot;
    if (underX11()) {
        if (const std::optional<app_test::ServerPicture> picture = app_test::serverPicture(onlyWindow(), middles)) {
            shot.width = picture->width;
            shot.height = picture->height;
            for (std::size_t i = 0; i < 4 && i < picture->pixels.size(); ++i) {
                shot.quadrants[i] = picture->pixels[i];
            }
        }
        return shot;
    }
    const RgbaImage image = window.renderer().readPixels();
    shot.width = image.width;
    shot.height = image.height;
    for (std::size_t i = 0; i < 4 && image.width > 0; ++i) {
        const int x = static_cast<int>(middles[i].first * static_cast<float>(image.width));
        const int y = static_cast<int>(middles[i].second * static_cast<float>(image.height));
        shot.quadrants[i] = image.at(x, y) >> 8;
    }
    return shot;
}

// F11 and a quick Alt+Enter on a real window: SDL's dummy driver in the suite, and an X
// server with no window manager (Xvfb) through its own test entry.
class WindowFullscreenTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!underX11()) {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
        }
        std::string error;
        WindowOptions options;
        options.renderer = "software";
        _window = SdlWindow::create(options, error);
        if (!_window) {
            GTEST_SKIP() << "no window: " << error;
        }
        _listener.setFullscreenToggle([this] { _window->toggleFullscreen(); });
        settle();
        // A frame shown before any key, as the game shows one every frame.
        drawQuadrants(_window->renderer());
        settle();
    }
    void TearDown() override
    {
        _window.reset();
        eng::Director::destroyInstance();
    }

    // Events for a while: an X server answers a resize with a round trip or two.
    void settle()
    {
        for (int i = 0; i < 20; ++i) {
            _window->pollEvents(_listener);
            SDL_Delay(underX11() ? 10 : 0);
        }
    }

    std::unique_ptr<SdlWindow> _window;
    app_test::StubDelegate _delegate;
    app::HostOverlay _overlay;
    app::DesktopListener _listener{_delegate, _overlay};
};

TEST_F(WindowFullscreenTest, F11AndAQuickAltEnterGoThereAndBackAndTheWholeWindowIsDrawn)
{
    SDL_Rect display{};
    ASSERT_EQ(SDL_GetDisplayBounds(0, &display), 0) << SDL_GetError();
    const struct {
        const char* what;
        bool quickAltEnter;
        bool fullscreen;
    } steps[] = {
        {"F11 there", false, true},
        {"F11 back", false, false},
        {"quick Alt+Enter there", true, true},
        {"quick Alt+Enter back", true, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.quickAltEnter) {
            // Alt is let go with Enter, so the release comes without it.
            pushKeyNamed("Return", true, true);
            pushKeyNamed("Return", false, false);
        } else {
            pushKeyNamed("F11", true);
            pushKeyNamed("F11", false);
        }
        settle();
        EXPECT_EQ(_window->isFullscreen(), step.fullscreen);
        drawQuadrants(_window->renderer());
        settle();
        const Shot shot = shoot(*_window);
        int w = 0;
        int h = 0;
        _window->size(w, h);
        EXPECT_EQ(shot.width, w) << "the drawing follows the window's real size";
        EXPECT_EQ(shot.height, h);
        if (step.fullscreen) {
            EXPECT_EQ(shot.width, display.w);
            EXPECT_EQ(shot.height, display.h);
        } else {
            EXPECT_EQ(shot.width, 800) << "back to the window's own size";
            EXPECT_EQ(shot.height, 480);
        }
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(shot.quadrants[i], rgb(kQuadrantColours[i])) << "quadrant " << i;
        }
    }
}

// The program itself in a 1003x517 window with `--scale fit`, on the title and in a
// battle: the last frame's bar columns are pure black (a headless screenshot would ignore
// the scale, so this is a real window, on SDL's dummy driver: on a bare X server the window
// may never get the focus, and a window without it pauses the game and draws no frame).
TEST(RealWindowFitTest, TheBarsOfAFittedWindowStayPureBlack)
{
    const std::string driver = underX11() ? "x11" : "dummy";
    // A folder of its own: the dummy and the X server runs may go at the same time.
    const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("tankgame-fit-window-" + driver + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    for (const char* where : {"", "--battle 1 2"}) {
        SCOPED_TRACE(*where == 0 ? "title" : where);
        const std::filesystem::path shot = dir / "shot.png";
        std::filesystem::remove(shot);
        const std::string command = "env SDL_AUDIODRIVER=dummy SDL_VIDEODRIVER=" + driver + " " TANKGAME_EXE +
                                    " --assets " TANK_TEST_ASSETS " --data-dir " + (dir / "data").string() +
                                    " --config-dir " + (dir / "config").string() +
                                    " --window 1003x517 --scale fit --renderer software --lang en --frames 200 " +
                                    where + " --screenshot " + shot.string() + " > " + (dir / "log.txt").string() + " 2>&1";
        // Once seen under heavy load: the window run's last capture found no picture to read
        // (the run said so and exited 1). One more try tells that from bars that are not black.
        if (std::system(command.c_str()) != 0 && std::system(command.c_str()) != 0) {
            std::ifstream log(dir / "log.txt");
            std::ostringstream text;
            text << log.rdbuf();
            FAIL() << command << "\n"
                   << text.str();
        }
        std::ifstream in(shot, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        const eng::Ptr<eng::Texture2D> picture = eng::ImageDecoder::decode(bytes);
        ASSERT_TRUE(picture);
        ASSERT_EQ(picture->getPixelsWide(), 1003);
        ASSERT_EQ(picture->getPixelsHigh(), 517);
        // 517 / 480 leaves bars of 70 columns on each side.
        const std::vector<std::uint8_t>& rgba = picture->getPixels();
        int coloured = 0;
        for (int y = 0; y < 517; ++y) {
            for (int x = 0; x < 1003; x += (x == 69 ? 1003 - 70 - 69 : 1)) {
                const std::size_t at = (static_cast<std::size_t>(y) * 1003 + static_cast<std::size_t>(x)) * 4;
                coloured += rgba[at] != 0 || rgba[at + 1] != 0 || rgba[at + 2] != 0 ? 1 : 0;
            }
        }
        EXPECT_EQ(coloured, 0) << "pixels drawn in the bars";
        const std::size_t middle = (static_cast<std::size_t>(258) * 1003 + 501) * 4;
        EXPECT_GT(rgba[middle] + rgba[middle + 1] + rgba[middle + 2], 0) << "the game's rectangle is drawn";
    }
    std::filesystem::remove_all(dir);
}

} // namespace
