/*
 * Holds one set of settings, the folder they are saved in and a window callback, each in a
 * function-local static built on first use. A change goes into force first, then to the window,
 * then to the file, so a failed save still leaves it active.
 */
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

std::function<void(const Settings&)>& windowHook()
{
    static std::function<void(const Settings&)> hook;
    return hook;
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
    // Compared before use() overwrites the old values.
    const bool windowChanged = settings.fullscreen != current().fullscreen || settings.fitScale != current().fitScale;
    use(settings);
    if (windowChanged && windowHook()) {
        windowHook()(settings);
    }
    // With no folder set this counts as success and nothing is written.
    return keptIn().empty() || SettingsFile::save(keptIn(), settings, error);
}

void GameSettings::setWindowHook(std::function<void(const Settings&)> hook) { windowHook() = std::move(hook); }

void GameSettings::keepIn(const std::string& dir) { keptIn() = dir; }

const std::string& GameSettings::folder() { return keptIn(); }

void GameSettings::reset()
{
    inForce() = Settings{};
    keptIn().clear();
    windowHook() = nullptr;
}
