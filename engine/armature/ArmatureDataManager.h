#pragma once

#include "engine/armature/ArmatureData.h"

#include <map>
#include <set>
#include <string>
#include <vector>

namespace eng {

// Registered skeletons by name. Registering a skeleton file also loads its atlases into
// the sprite-frame cache; registering the same file again does nothing.
class ArmatureDataManager {
public:
    static ArmatureDataManager* getInstance();
    static void destroyInstance();

    // False (and the name recorded) when the file is missing or not a skeleton.
    bool addArmatureFileInfo(const std::string& path);
    // Null when no skeleton of that name is registered.
    const ArmatureData* getArmatureData(const std::string& name) const;
    void removeArmatureData(const std::string& name);
    // What the loads so far skipped or defaulted, one line each.
    const std::vector<std::string>& getProblems() const { return _problems; }

private:
    ArmatureDataManager() = default;

    std::map<std::string, ArmatureData> _armatures;
    std::set<std::string> _loadedFiles;
    std::vector<std::string> _problems;
};

} // namespace eng
