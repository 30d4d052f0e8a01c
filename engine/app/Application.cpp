/*
 * Holds the single application object, works out the game language from locale settings and passes
 * a quit request on to the Director.
 */
#include "engine/app/Application.h"

#include "engine/scene/Director.h"

#include <cstdlib>
#include <string_view>

namespace eng {

Application* Application::getInstance()
{
    static Application instance;
    return &instance;
}

LanguageType Application::languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang)
{
    std::string_view locale;
    // Empty values are passed over like unset ones: LC_ALL="" with LANG="en_GB.UTF-8" gives
    // English.
    for (const char* candidate : {lcAll, lcMessages, lang}) {
        if (candidate != nullptr && *candidate != '\0') {
            locale = candidate;
            break;
        }
    }
    // "C" is matched whole or with a dot, so "C.UTF-8" counts but "Cxx" does not.
    if (locale.empty() || locale.starts_with("en") || locale == "C" || locale.starts_with("C.") ||
        locale == "POSIX") {
        return LanguageType::English;
    }
    return LanguageType::Chinese;
}

LanguageType Application::languageFromEnvironment()
{
    return languageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

void Application::exitGame()
{
    Director::getInstance()->end();
}

} // namespace eng
