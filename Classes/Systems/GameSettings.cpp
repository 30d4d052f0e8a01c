#include "Systems/GameSettings.h"

#include "Systems/AudioHelper.h"
#include "Systems/SettingsFile.h"

namespace {

Settings& inForce()
{
    static Settings settings;
    return settings;
}

std::string& keptIn()
{
    static std::string dir;
    return dir;
}

} // namespace

const Settings& GameSettings::current() { return inForce(); }

void GameSettings::use(const Settings& settings)
{
    inForce() = settings;
    AudioHelper::getInstance()->setVolumes(settings.musicVolume, settings.effectsVolume);
}

bool GameSettings::change(const Settings& settings, std::string& error)
{
    use(settings);
    return keptIn().empty() || SettingsFile::save(keptIn(), settings, error);
}

void GameSettings::keepIn(const std::string& dir) { keptIn() = dir; }

const std::string& GameSettings::folder() { return keptIn(); }

void GameSettings::reset()
{
    inForce() = Settings{};
    keptIn().clear();
}
