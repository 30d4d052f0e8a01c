/*
 * Keeps one shared table of parsed skeletons, created on first use. Registering resolves a path,
 * parses the text, loads the atlases it lists and then stores the result under the skeleton's
 * name. Lookups go by that name, while repeat registrations are recognised by full path.
 */
#include "engine/armature/ArmatureDataManager.h"

#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <filesystem>
#include <memory>

namespace eng {

namespace {
std::unique_ptr<ArmatureDataManager>& instance()
{
    static std::unique_ptr<ArmatureDataManager> manager;
    return manager;
}
} // namespace

ArmatureDataManager* ArmatureDataManager::getInstance()
{
    if (!instance()) {
        instance().reset(new ArmatureDataManager());
    }
    return instance().get();
}

void ArmatureDataManager::destroyInstance() { instance().reset(); }

bool ArmatureDataManager::addArmatureFileInfo(const std::string& path)
{
    FileUtils* files = FileUtils::getInstance();
    const std::string full = files->fullPathForFilename(path);
    if (full.empty()) {
        MissingResources::record(path);
        return false;
    }
    // The key is the resolved path, so two spellings that resolve to one file count as a single
    // load.
    if (_loadedFiles.contains(full)) {
        return true;
    }
    const std::optional<std::string> text = files->getStringFromFile(full);
    // Unreadable text and text that is no skeleton both end as an empty optional and share the
    // failure path below.
    std::optional<ArmatureData> data = text ? parseArmatureData(*text, path, _problems) : std::nullopt;
    if (!data) {
        MissingResources::record(path);
        return false;
    }
    // Atlas names are relative to the skeleton's own folder.
    const std::filesystem::path folder = std::filesystem::path(full).parent_path();
    for (const std::string& atlas : data->atlases) {
        // A missing atlas is recorded by the cache; its bones stay empty.
        SpriteFrameCache::getInstance()->addSpriteFramesWithFile((folder / atlas).string());
    }
    // An unnamed skeleton takes its file's stem: "rigs/hero.json" registers as "hero".
    if (data->name.empty()) {
        data->name = std::filesystem::path(full).stem().string();
    }
    _loadedFiles.insert(full);
    const std::string name = data->name;
    _armatures.insert_or_assign(name, std::move(*data));
    return true;
}

const ArmatureData* ArmatureDataManager::getArmatureData(const std::string& name) const
{
    // The pointer aims into the map, so it stays valid until this name is removed or the manager
    // destroyed.
    const auto it = _armatures.find(name);
    return it == _armatures.end() ? nullptr : &it->second;
}

void ArmatureDataManager::removeArmatureData(const std::string& name) { _armatures.erase(name); }

} // namespace eng
