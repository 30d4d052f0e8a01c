/*
 * Keeps parsed particle files in one object made on first use; the static `_cgarbo` deletes it
 * when the program ends.
 */
#include "Systems/ParticleManager.h"

#include "engine/platform/FileUtils.h"

ParticleManager* ParticleManager::_particleManager = nullptr;
ParticleManager::CGarbo ParticleManager::_cgarbo;

ParticleManager* ParticleManager::getInstance()
{
    if (_particleManager == nullptr) {
        _particleManager = new ParticleManager();
    }
    return _particleManager;
}

// Clearing the pointer lets a later getInstance start again with an empty map.
void ParticleManager::destroyInstance()
{
    delete _particleManager;
    _particleManager = nullptr;
}

void ParticleManager::addPlistData(const std::string& file, const std::string& key)
{
    // Checked before the file is read, so a repeated key costs no parsing.
    if (_plistMap.count(key) != 0) {
        return;
    }
    _plistMap.emplace(key, eng::FileUtils::getInstance()->getValueMapFromFile(file));
}

eng::ValueMap ParticleManager::getPlistData(const std::string& key) const
{
    const auto it = _plistMap.find(key);
    return it == _plistMap.end() ? eng::ValueMap{} : it->second;
}
