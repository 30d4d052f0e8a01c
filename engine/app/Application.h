#pragma once

#include <string>

namespace eng {

enum class LanguageType { English,
                          Chinese };

// Process-wide facts about the device the game runs on, set by the program at start-up.
class Application {
public:
    static Application* getInstance();

    LanguageType getCurrentLanguage() const { return _language; }
    void setCurrentLanguage(LanguageType language) { _language = language; }

    // English for an "en" locale, "C", "POSIX" or none at all; Chinese for every other.
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG decides, as the C library does.
    static LanguageType languageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static LanguageType languageFromEnvironment();

    // What the host calls once the player confirmed quitting: ends the main loop.
    static void exitGame();

private:
    Application() = default;

    LanguageType _language = LanguageType::English;
};

} // namespace eng
