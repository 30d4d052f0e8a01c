/*
 * Checks how a language is picked from locale settings, how host handlers are registered, found
 * and called, and what a screen capture does with no implementation set. The locale cases are a
 * table of values run through one parameterized test. The host registry is a single shared object,
 * so its test empties it at the start and again at the end.
 */
#include "engine/app/Application.h"
#include "engine/app/HostCalls.h"
#include "engine/app/ScreenCapture.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using eng::Application;
using eng::LanguageType;

// A null pointer stands for a variable that is not set and an empty string for one that is set to
// nothing; the lookup passes over both.
struct LocaleCase {
    const char* lcAll;
    const char* lcMessages;
    const char* lang;
    LanguageType expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to name a failing row, where it
// would otherwise print raw bytes. Null is replaced first, because streaming a null char pointer
// is undefined.
void PrintTo(const LocaleCase& c, std::ostream* os)
{
    const auto show = [](const char* s) { return s == nullptr ? "(unset)" : s; };
    *os << show(c.lcAll) << "/" << show(c.lcMessages) << "/" << show(c.lang);
}

class LocaleTest : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleTest, PicksTheLanguage)
{
    const LocaleCase& c = GetParam();
    EXPECT_EQ(Application::languageFromLocale(c.lcAll, c.lcMessages, c.lang), c.expected);
}

constexpr auto En = LanguageType::English;
constexpr auto Zh = LanguageType::Chinese;

// English comes from en, C, POSIX or no value at all, and the other languages in the table give
// Chinese, French and German included. In the last row C counts as a real value, so zh_CN behind
// it is not looked at.
INSTANTIATE_TEST_SUITE_P(
    Table, LocaleTest,
    ::testing::Values(LocaleCase{nullptr, nullptr, nullptr, En}, LocaleCase{"", "", "", En},
                      LocaleCase{nullptr, nullptr, "en_US.UTF-8", En}, LocaleCase{nullptr, nullptr, "en", En},
                      LocaleCase{nullptr, nullptr, "C", En}, LocaleCase{nullptr, nullptr, "C.UTF-8", En},
                      LocaleCase{nullptr, nullptr, "POSIX", En}, LocaleCase{nullptr, nullptr, "zh_CN.UTF-8", Zh},
                      LocaleCase{nullptr, nullptr, "fr_FR.UTF-8", Zh}, LocaleCase{nullptr, nullptr, "de", Zh},
                      // LC_ALL wins over LC_MESSAGES, which wins over LANG; empty ones are skipped.
                      LocaleCase{"fr_FR", "en_GB", "en_US", Zh}, LocaleCase{"", "en_GB", "zh_CN", En},
                      LocaleCase{nullptr, "ja_JP", "en_US", Zh}, LocaleCase{"C", nullptr, "zh_CN", En}));

TEST(HostCalls, LooksUpByClassMethodAndSignature)
{
    eng::HostCalls& host = *eng::HostCalls::getInstance();
    host.unregisterAll();
    std::string shown;
    // The handler holds a reference to a local string, so it must be unregistered before the test
    // returns.
    host.registerMethod("a/B", "show", "(Ljava/lang/String;)V", [&shown](const eng::HostCalls::Args& args) {
        shown = std::get<std::string>(args.at(0));
        return eng::HostCalls::Result{};
    });
    host.registerMethod("a/B", "count", "()I", [](const eng::HostCalls::Args&) { return eng::HostCalls::Result{7}; });

    // Each lookup changes one part of the key, class, method or signature, to show that all three
    // have to match.
    EXPECT_EQ(host.find("a/C", "show", "(Ljava/lang/String;)V"), nullptr);
    EXPECT_EQ(host.find("a/B", "hide", "(Ljava/lang/String;)V"), nullptr);
    EXPECT_EQ(host.find("a/B", "show", "()V"), nullptr);
    ASSERT_NE(host.find("a/B", "show", "(Ljava/lang/String;)V"), nullptr);

    host.call("a/B", "show", "(Ljava/lang/String;)V", {std::string("hi")});
    EXPECT_EQ(shown, "hi");
    EXPECT_EQ(std::get<int>(host.call("a/B", "count", "()I")), 7);
    // Calling something unregistered does not fail; it gives an empty result.
    EXPECT_TRUE(std::holds_alternative<std::monostate>(host.call("x/Y", "count", "()I")));

    // Registering again replaces the handler.
    host.registerMethod("a/B", "count", "()I", [](const eng::HostCalls::Args&) { return eng::HostCalls::Result{8}; });
    EXPECT_EQ(std::get<int>(host.call("a/B", "count", "()I")), 8);
    host.unregisterAll();
    EXPECT_EQ(host.find("a/B", "count", "()I"), nullptr);
}

TEST(ScreenCapture, WithoutAnImplementationACaptureFails)
{
    eng::ScreenCapture::setInstance(nullptr);
    // Both flags start at the opposite of what is expected, so the callback has to run, and before
    // capture returns, for the checks to pass.
    bool called = false;
    bool result = true;
    eng::ScreenCapture::capture(
        [&](bool ok, const std::string&) {
            called = true;
            result = ok;
        },
        "/tmp/x.png");
    EXPECT_TRUE(called);
    EXPECT_FALSE(result);
}

} // namespace
