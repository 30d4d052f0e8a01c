/*
 * Answers the game's calls to its Java host classes with one handler per class, method and JNI
 * signature. Handlers take their argument from the front of a variant list and tolerate a missing
 * or differently typed one. What the player should see goes to the overlay, and the chosen
 * language is kept in a file-level variable until unregister() resets it.
 */
#include "app/DesktopHost.h"

#include "app/HostOverlay.h"
#include "Systems/GameTexts.h"

#include "engine/app/Application.h"
#include "engine/app/HostCalls.h"

#include <cstdio>

namespace app {

namespace {

int s_language = -1;

using Args = eng::HostCalls::Args;
using Result = eng::HostCalls::Result;

// No argument and one of another type both give an empty string, so callers cannot tell them
// apart.
std::string firstString(const Args& args)
{
    if (!args.empty()) {
        if (const std::string* s = std::get_if<std::string>(&args.front())) {
            return *s;
        }
    }
    return {};
}

Result nothing(const Args&)
{
    return {};
}

// The toast naming where SHARE's screenshot went, in the game's language.
std::string savedToast(const std::string& path)
{
    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    // Every language but English gets the Chinese text. It is copied because the path is put into
    // it.
    std::string text(english ? GameTexts::kShotSavedToast.en : GameTexts::kShotSavedToast.zh);
    // Replaced by hand rather than through printf, so percent signs in the path stay as they are;
    // a text without the marker is shown unchanged.
    if (const std::size_t at = text.find("%s"); at != std::string::npos) {
        text.replace(at, 2, path);
    }
    return text;
}

} // namespace

void DesktopHost::registerAll(HostOverlay& overlay, const std::string& dataDir)
{
    eng::HostCalls& host = *eng::HostCalls::getInstance();
    host.registerMethod(kActivityClass, "languageSelect", "(I)V", [](const Args& args) -> Result {
        if (!args.empty()) {
            if (const int* v = std::get_if<int>(&args.front())) {
                s_language = *v;
            }
        }
        return {};
    });
    host.registerMethod(kActivityClass, "showToast", "(Ljava/lang/String;)V", [&overlay](const Args& args) -> Result {
        overlay.showToast(firstString(args));
        return {};
    });
    host.registerMethod(kActivityClass, "showExitConfirm", "()V", [&overlay](const Args&) -> Result {
        overlay.showExitConfirm();
        return {};
    });
    // No "grade" or "more": the desktop has no store page to open, so the title hides them.
    for (const char* method : {"showBanner", "showPauseBanner"}) {
        host.registerMethod(kSdkClass, method, "()V", nothing);
    }
    // Captures the folder by value, since the caller's string may be gone when the game asks.
    host.registerMethod(kSdkClass, "getSDKPath", "()Ljava/lang/String;",
                        [dataDir](const Args&) -> Result { return dataDir; });
    // No share sheet on the desktop: the player is told where the screenshot is.
    host.registerMethod(kSdkClass, "share", "(Ljava/lang/String;)V", [&overlay](const Args& args) -> Result {
        const std::string path = firstString(args);
        std::printf("share: %s\n", path.c_str());
        // Flushed so the line appears at once even when output goes to a pipe.
        std::fflush(stdout);
        overlay.showToast(savedToast(path));
        return {};
    });
}

void DesktopHost::unregister()
{
    eng::HostCalls::getInstance()->unregisterAll();
    // Back to -1, so a later registration does not start with the previous run's choice.
    s_language = -1;
}

int DesktopHost::selectedLanguage()
{
    return s_language;
}

} // namespace app
