#pragma once

#include "engine/platform/Value.h"

#include <map>
#include <string>

// Parsed particle definitions kept under short keys, so trails are made without
// reading a file each time.
class ParticleManager {
public:
    static ParticleManager* getInstance();
    static void destroyInstance();

    // Reads `file` and stores it under `key`; a key already present keeps its entry.
    void addPlistData(const std::string& file, const std::string& key);
    // A copy of the definition under `key`; empty for a key never added.
    eng::ValueMap getPlistData(const std::string& key) const;
    bool hasPlistData(const std::string& key) const { return _plistMap.count(key) != 0; }

private:
    // Frees the instance when the program ends.
    class CGarbo {
    public:
        CGarbo() = default;
        CGarbo(const CGarbo&) = delete;
        CGarbo& operator=(const CGarbo&) = delete;
        ~CGarbo() { ParticleManager::destroyInstance(); }
    };

    ParticleManager() = default;

    static ParticleManager* _particleManager;
    static CGarbo _cgarbo;

    std::map<std::string, eng::ValueMap> _plistMap;
};
