#include "Systems/ShotSheet.h"

#include "Systems/GameSettings.h"
#include "Systems/LanguagePath.h"

#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <string>

namespace {

bool contrast() { return GameSettings::current().shotColours == Settings::ShotColours::HighContrast; }

} // namespace

const char* ShotSheet::inForce() { return contrast() ? kContrast : kStandard; }

bool ShotSheet::load()
{
    const std::string wanted = languagePath + inForce();
    const std::string other = languagePath + (contrast() ? kStandard : kContrast);
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    // Asked only when it is there, so a tree without the other sheet records nothing missing.
    if (eng::FileUtils::getInstance()->isFileExist(other) && frames->isSpriteFramesWithFileLoaded(other)) {
        // The other's frames replaced the wanted one's under the same names: both go, and the
        // wanted one comes back whole.
        frames->removeSpriteFramesFromFile(other);
        frames->removeSpriteFramesFromFile(wanted);
    }
    return frames->addSpriteFramesWithFile(wanted);
}
