/*
 * Works out the settings a run starts with and, for a run with a window, fills the gaps the
 * command line left in the options.
 */
#include "app/StartSettings.h"

#include "Systems/GameSettings.h"
#include "Systems/SettingsFile.h"
#include "app/AppPaths.h"

#include <cstdlib>

namespace app {

Settings startSettings(Options& options, std::vector<std::string>& problems)
{
    GameSettings::reset();
    // Both returns in this branch come before keepIn(), so a headless run names no folder for
    // keeping changes.
    if (options.headless) {
        // The tests' hook: a folder whose settings a headless run draws with.
        if (const char* forced = std::getenv(kTestSettingsVariable); forced != nullptr && *forced != '\0') {
            return SettingsFile::load(forced, problems);
        }
        return {};
    }
    const std::string dir = configDirFor(options.configDir);
    const Settings saved = SettingsFile::load(dir, problems);
    // A saved System choice leaves options.language empty.
    if (!options.language && saved.language != Settings::Language::System) {
        options.language =
            saved.language == Settings::Language::English ? eng::LanguageType::English : eng::LanguageType::Chinese;
    }
    // An explicit choice wins even when it is false.
    options.fullscreen = options.fullscreen.value_or(saved.fullscreen);
    options.fitScale = options.fitScale.value_or(saved.fitScale);
    GameSettings::keepIn(dir);
    return saved;
}

} // namespace app
