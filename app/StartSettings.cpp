#include "app/StartSettings.h"

#include "Systems/GameSettings.h"
#include "Systems/SettingsFile.h"
#include "app/AppPaths.h"

namespace app {

Settings startSettings(Options& options, std::vector<std::string>& problems)
{
    GameSettings::reset();
    if (options.headless) {
        return {};
    }
    const std::string dir = configDirFor(options.configDir);
    const Settings saved = SettingsFile::load(dir, problems);
    if (!options.language && saved.language != Settings::Language::System) {
        options.language =
            saved.language == Settings::Language::English ? eng::LanguageType::English : eng::LanguageType::Chinese;
    }
    options.fullscreen = options.fullscreen.value_or(saved.fullscreen);
    options.fitScale = options.fitScale.value_or(saved.fitScale);
    GameSettings::keepIn(dir);
    return saved;
}

} // namespace app
