/*
 * Fills a global table of named frames from atlas property lists. Loading resolves the plist path,
 * picks the sheet, gets its texture and hands the frame entries to addFrames(), which parses their
 * text fields and returns the names it stored. Those names are kept under the atlas's full path,
 * which is how a repeated load is noticed and how an atlas's frames are later removed. Lookups go
 * by frame name alone.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/NumberText.h"

#include <cstdlib>
#include <memory>
#include <vector>

namespace eng {

namespace {

std::unique_ptr<SpriteFrameCache>& instanceSlot()
{
    static std::unique_ptr<SpriteFrameCache> instance;
    return instance;
}

// The numbers of "{{x,y},{w,h}}", "{dx,dy}" and the like, in order.
std::vector<float> numbersIn(const std::string& text)
{
    std::vector<float> out;
    const char* p = text.c_str();
    const char* last = p + text.size();
    while (p != last) {
        float v = 0.0f;
        // When no number starts here, end equals p and one character is skipped, which passes over
        // braces and commas. "{{2,4},{30,40}}" gives 2, 4, 30, 40.
        const auto [end, ec] = readReal(p, last, v);
        if (end != p) {
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

Rect rectFrom(const std::string& text)
{
    const auto n = numbersIn(text);
    // Text with fewer than four numbers gives an empty rectangle rather than an error.
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 vecFrom(const std::string& text)
{
    const auto n = numbersIn(text);
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeFrom(const std::string& text)
{
    const Vec2 v = vecFrom(text);
    return {v.x, v.y};
}

std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    // The slash is kept so that a file name can be appended directly: "ui/menu.plist" gives "ui/",
    // and a path without a slash gives an empty folder.
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

const Value* find(const ValueMap& map, const char* key)
{
    auto it = map.find(key);
    // The pointer leads into the map, so it is good only while that map lives and keeps the entry.
    return it == map.end() ? nullptr : &it->second;
}

} // namespace

SpriteFrameCache* SpriteFrameCache::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new SpriteFrameCache());
    }
    return slot.get();
}

void SpriteFrameCache::destroyInstance() { instanceSlot().reset(); }

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist)
{
    return addSpriteFramesWithFile(plist, {});
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    const FileUtils& files = *FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(plist);
    if (fullPath.empty()) {
        MissingResources::record(plist);
        return false;
    }
    // Keyed by the resolved path, so different names for one file load it once. A repeated call
    // returns here before looking at textureFile, so it cannot switch the sheet.
    if (_loadedFiles.count(fullPath) != 0) {
        return true;
    }
    const ValueMap dict = files.getValueMapFromFile(fullPath);
    const Value* frames = find(dict, "frames");
    if (!frames || frames->getType() != Value::Type::Map) {
        MissingResources::record(plist);
        return false;
    }
    // A sheet named by the caller is used as given; only the name from the metadata is placed in
    // the plist's folder.
    std::string sheet = textureFile;
    if (sheet.empty()) {
        if (const Value* meta = find(dict, "metadata")) {
            if (const Value* name = find(meta->asValueMap(), "textureFileName")) {
                sheet = folderOf(fullPath) + name->asString();
            }
        }
    }
    if (sheet.empty()) {
        MissingResources::record(plist);
        return false;
    }
    Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(sheet);
    // Nothing has been stored yet, so a failed load leaves the cache as it was and a later call
    // tries again.
    if (!texture) {
        return false;
    }
    _loadedFiles[fullPath] = addFrames(frames->asValueMap(), texture);
    return true;
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const ValueMap& dict, Texture2D* texture)
{
    // These frames have no file behind them: no entry goes into _loadedFiles, so they have to be
    // removed by name or with the whole cache.
    const Value* frames = find(dict, "frames");
    if (!texture || !frames || frames->getType() != Value::Type::Map) {
        return false;
    }
    addFrames(frames->asValueMap(), texture);
    return true;
}

std::set<std::string> SpriteFrameCache::addFrames(const ValueMap& frames, Texture2D* texture)
{
    std::set<std::string> names;
    for (const auto& [name, entry] : frames) {
        const ValueMap& f = entry.asValueMap();
        const Value* rectValue = find(f, "frame");
        // An entry without a "frame" text is skipped and the rest of the atlas still loads.
        if (!rectValue) {
            continue;
        }
        const Rect rect = rectFrom(rectValue->asString());
        const Value* rotated = find(f, "rotated");
        const Value* offset = find(f, "offset");
        const Value* source = find(f, "sourceSize");
        // Without an offset or source size the frame counts as untrimmed: centred, with the
        // rectangle's own size as its original size. Both callers have checked the texture, so
        // create() does not return null here.
        _frames[name] = SpriteFrame::create(texture, rect, rotated && rotated->asBool(),
                                            offset ? vecFrom(offset->asString()) : Vec2(),
                                            source ? sizeFrom(source->asString()) : rect.size);
        names.insert(name);
    }
    return names;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plist) const
{
    // The name is tried as given first, so a full path matches without a file lookup.
    if (_loadedFiles.count(plist) != 0) {
        return true;
    }
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(plist);
    return !fullPath.empty() && _loadedFiles.count(fullPath) != 0;
}

void SpriteFrameCache::addSpriteFrame(SpriteFrame* frame, const std::string& name)
{
    if (frame) {
        _frames[name] = frame;
    }
}

Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    Ptr<SpriteFrame> frame = findSpriteFrame(name);
    if (!frame) {
        MissingResources::record(name);
    }
    return frame;
}

Ptr<SpriteFrame> SpriteFrameCache::findSpriteFrame(const std::string& name) const
{
    auto it = _frames.find(name);
    return it == _frames.end() ? nullptr : it->second;
}

void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) { _frames.erase(name); }

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    auto it = _loadedFiles.find(plist);
    if (it == _loadedFiles.end()) {
        // Keys are full paths, so a short name has to be resolved before it can match.
        it = _loadedFiles.find(FileUtils::getInstance()->fullPathForFilename(plist));
    }
    if (it == _loadedFiles.end()) {
        return;
    }
    for (const std::string& name : it->second) {
        _frames.erase(name);
    }
    // Forgetting the atlas lets a later addSpriteFramesWithFile() load it again.
    _loadedFiles.erase(it);
}

void SpriteFrameCache::removeSpriteFrames()
{
    // Both tables go together; if the file list stayed, loading an atlas again would return early
    // and add no frames.
    _frames.clear();
    _loadedFiles.clear();
}

void SpriteFrameCache::removeUnusedSpriteFrames()
{
    // A count of one is the cache's own reference. A sprite showing a frame set through
    // setSpriteFrame() holds another, so that frame stays. Entries can be dereferenced because
    // null frames are not stored.
    std::erase_if(_frames, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

} // namespace eng
