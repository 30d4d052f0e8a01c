/*
 * Checks how the desktop answers the calls the game makes by Java class, method and signature. A
 * call goes through the HostCalls singleton to a handler that DesktopHost registered, and its
 * effect is read from the overlay, the director or DesktopHost itself. The handlers are global
 * while the overlay belongs to one test, so the fixture registers and unregisters them around it.
 * The last test stands apart: it queues screenshots in a FrameCapture and hands it a frame.
 */
#include "app/DesktopHost.h"
#include "app/FrameCapture.h"
#include "app/HostOverlay.h"
#include "engine/app/Application.h"
#include "engine/app/HostCalls.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using app::DesktopHost;
using eng::HostCalls;

class DesktopHostTest : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        DesktopHost::registerAll(_overlay, "/data/dir");
    }
    void TearDown() override
    {
        // The handlers act on _overlay, which dies with the fixture after TearDown; left
        // registered, they would outlive it in the global table.
        DesktopHost::unregister();
        EngineFixture::TearDown();
    }

    static HostCalls::Result call(const char* cls, const char* method, const char* sig, HostCalls::Args args = {})
    {
        return HostCalls::getInstance()->call(cls, method, sig, args);
    }

    app::HostOverlay _overlay;
};

constexpr const char* kActivity = "com/quelta/QueltaActivity";
constexpr const char* kSdk = "com/quelta/GoogleSDK";

TEST_F(DesktopHostTest, OffersEveryHostMethodUnderItsExactSignature)
{
    const std::vector<std::array<const char*, 3>> methods{
        // clang-format off
        {kActivity, "languageSelect", "(I)V"},      {kActivity, "showToast", "(Ljava/lang/String;)V"},
        {kActivity, "showExitConfirm", "()V"},      {kSdk, "showBanner", "()V"},
        {kSdk, "showPauseBanner", "()V"},           {kSdk, "getSDKPath", "()Ljava/lang/String;"},
        {kSdk, "share", "(Ljava/lang/String;)V"}};
    // clang-format on
    for (const auto& [cls, method, sig] : methods) {
        EXPECT_NE(HostCalls::getInstance()->find(cls, method, sig), nullptr) << method;
    }
    // Nothing to open on the desktop: the title leaves these buttons out.
    EXPECT_EQ(HostCalls::getInstance()->find(kSdk, "grade", "()V"), nullptr);
    EXPECT_EQ(HostCalls::getInstance()->find(kSdk, "more", "()V"), nullptr);
    // The name alone does not find a method: showToast misses here with another signature, and on
    // the next line with the right signature but the other class.
    EXPECT_EQ(HostCalls::getInstance()->find(kActivity, "showToast", "()V"), nullptr);
    EXPECT_EQ(HostCalls::getInstance()->find(kSdk, "showToast", "(Ljava/lang/String;)V"), nullptr);

    EXPECT_EQ(std::get<std::string>(call(kSdk, "getSDKPath", "()Ljava/lang/String;")), "/data/dir");
    // The signature returns nothing, so the choice has to be read back through selectedLanguage.
    call(kActivity, "languageSelect", "(I)V", {1});
    EXPECT_EQ(DesktopHost::selectedLanguage(), 1);
}

TEST_F(DesktopHostTest, ShareTellsWhereTheScreenshotWasSaved)
{
    // The expected toast is English text, so the language is set before the call.
    eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
    call(kSdk, "share", "(Ljava/lang/String;)V", {std::string("/data/dir/data/2026.png")});
    EXPECT_TRUE(_overlay.isToastShowing());
    EXPECT_EQ(_overlay.toastText(), "Screenshot saved to /data/dir/data/2026.png");
}

TEST_F(DesktopHostTest, ToastShowsForAboutTwoSeconds)
{
    call(kActivity, "showToast", "(Ljava/lang/String;)V", {std::string("Got 100 gold")});
    EXPECT_TRUE(_overlay.isToastShowing());
    EXPECT_EQ(_overlay.toastText(), "Got 100 gold");
    // At sixty steps a second, 110 steps are about 1.83 seconds and the 20 after them make about
    // 2.17, which brackets two seconds with room for rounding.
    for (int i = 0; i < 110; ++i) {
        _overlay.update(kStep);
    }
    EXPECT_TRUE(_overlay.isToastShowing());
    for (int i = 0; i < 20; ++i) {
        _overlay.update(kStep);
    }
    EXPECT_FALSE(_overlay.isToastShowing());
}

TEST_F(DesktopHostTest, ExitQuestionEndsTheRunOnlyWhenConfirmed)
{
    using Phase = app::HostOverlay::TouchPhase;
    // A press counts when it begins and ends on the same button, so a tap sends both phases to the
    // centre. The overlay must take both, or they would reach the game behind the question.
    const auto tap = [this](const eng::Rect& r) {
        const eng::Vec2 centre{r.getMidX(), r.getMidY()};
        EXPECT_TRUE(_overlay.handleTouch(Phase::Began, centre));
        EXPECT_TRUE(_overlay.handleTouch(Phase::Ended, centre));
    };
    EXPECT_FALSE(_overlay.handleTouch(Phase::Began, {10, 10})) << "no question, no capture of input";

    call(kActivity, "showExitConfirm", "()V");
    ASSERT_TRUE(_overlay.isConfirmingExit());
    tap(app::HostOverlay::noButton());
    EXPECT_FALSE(_overlay.isConfirmingExit());
    EXPECT_FALSE(director().isEnding());

    call(kActivity, "showExitConfirm", "()V");
    // The overlay takes Back itself while the question is open, and the run goes on.
    EXPECT_TRUE(_overlay.handleKey(app::HostOverlay::Key::Back));
    EXPECT_FALSE(director().isEnding());

    call(kActivity, "showExitConfirm", "()V");
    // A touch that began elsewhere does not count as pressing yes.
    EXPECT_TRUE(_overlay.handleTouch(Phase::Began, {5, 5}));
    const eng::Rect yes = app::HostOverlay::yesButton();
    // The stray release leaves the question open, which is why the next tap on yes works without
    // asking again.
    EXPECT_TRUE(_overlay.handleTouch(Phase::Ended, {yes.getMidX(), yes.getMidY()}));
    EXPECT_FALSE(director().isEnding());
    tap(yes);
    EXPECT_TRUE(director().isEnding());
}

TEST_F(DesktopHostTest, CapturesWriteThePngAndReportHowItWent)
{
    app::FrameCapture capture;
    std::vector<std::pair<bool, std::string>> results;
    const auto note = [&results](bool ok, const std::string& path) { results.emplace_back(ok, path); };
    const std::string good = (writableDir() / "data" / "shot.png").string();
    // Both requests wait until fulfil brings a frame. The results come in the order of the
    // requests, and the empty path fails alone without costing the good one its file.
    capture.captureScreen(note, good);
    capture.captureScreen(note, "");
    EXPECT_TRUE(capture.hasPending());
    // Two pixels in one row, four bytes each with alpha last: eight bytes in all.
    eng::sdl::RgbaImage frame{2, 1, {1, 2, 3, 255, 4, 5, 6, 255}};
    capture.fulfil(frame);
    EXPECT_FALSE(capture.hasPending());
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0], std::make_pair(true, good));
    EXPECT_FALSE(results[1].first);
    EXPECT_TRUE(std::filesystem::exists(good));
}

} // namespace
