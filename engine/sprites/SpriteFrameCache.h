#pragma once

#include "engine/platform/Value.h"
#include "engine/sprites/SpriteFrame.h"

#include <map>
#include <set>
#include <string>
#include <unordered_map>

namespace eng {

// Every named sprite frame, filled from atlas property lists. Frame names are global:
// a later atlas with the same frame name replaces the earlier frame.
class SpriteFrameCache {
public:
    static SpriteFrameCache* getInstance();
    static void destroyInstance();

    // Loads an atlas; the sheet is the metadata's textureFileName, relative to the
    // plist. Loading the same atlas again does nothing. False (and the name recorded)
    // when the plist or its picture is missing or damaged.
    bool addSpriteFramesWithFile(const std::string& plist);
    // The same with the sheet given by the caller.
    bool addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile);
    // Frames from an already parsed atlas dictionary.
    bool addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture);
    bool isSpriteFramesWithFileLoaded(const std::string& plist) const;

    void addSpriteFrame(SpriteFrame* frame, const std::string& name);
    // Null, and the name recorded as missing, when there is no such frame.
    Ptr<SpriteFrame> getSpriteFrameByName(const std::string& name) const;
    // The same without recording anything: for callers that have a fallback.
    Ptr<SpriteFrame> findSpriteFrame(const std::string& name) const;

    void removeSpriteFrameByName(const std::string& name);
    // Removes the frames that atlas added (frames it replaced are not brought back).
    void removeSpriteFramesFromFile(const std::string& plist);
    void removeSpriteFrames();
    // Drops frames nobody else holds.
    void removeUnusedSpriteFrames();
    std::size_t getSpriteFrameCount() const { return _frames.size(); }

private:
    SpriteFrameCache() = default;
    std::set<std::string> addFrames(const ValueMap& frames, Texture2D* texture);

    std::unordered_map<std::string, Ptr<SpriteFrame>> _frames;
    // Full path of each loaded atlas and the frame names it added.
    std::map<std::string, std::set<std::string>> _loadedFiles;
};

} // namespace eng
