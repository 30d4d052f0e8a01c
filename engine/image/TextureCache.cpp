/*
 * Hands out one shared texture per picture file. A request is looked up first by the name as
 * given, then by the resolved full path, and only then is the file read and passed to
 * ImageDecoder; the result is stored under the full path. Textures added by hand share the same
 * map, so their keys are found by the first lookup.
 */
#include "engine/image/TextureCache.h"

#include "engine/image/ImageDecoder.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"

#include <memory>

namespace eng {

namespace {
std::unique_ptr<TextureCache>& instanceSlot()
{
    static std::unique_ptr<TextureCache> instance;
    return instance;
}
} // namespace

TextureCache* TextureCache::getInstance()
{
    auto& slot = instanceSlot();
    if (!slot) {
        slot.reset(new TextureCache());
    }
    return slot.get();
}

// The next getInstance call after this builds a new, empty cache.
void TextureCache::destroyInstance() { instanceSlot().reset(); }

Ptr<Texture2D> TextureCache::addImage(const std::string& name)
{
    if (name.empty()) {
        return nullptr;
    }
    // Catches full paths and keys set through addTexture without resolving a path.
    if (auto it = _textures.find(name); it != _textures.end()) {
        return it->second;
    }
    const FileUtils& files = *FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(name);
    if (fullPath.empty()) {
        MissingResources::record(name);
        return nullptr;
    }
    // Two names that resolve to the same file meet here and share one texture.
    if (auto it = _textures.find(fullPath); it != _textures.end()) {
        return it->second;
    }
    auto bytes = files.getDataFromFile(fullPath);
    // The lambda copies the name because the pixel decode may fail long after this call has
    // returned.
    Ptr<Texture2D> texture =
        bytes ? ImageDecoder::decodeDeferred(std::move(*bytes), fullPath, [name] { MissingResources::record(name); })
              : nullptr;
    if (!texture) {
        MissingResources::record(name);
        return nullptr;
    }
    _textures[fullPath] = texture;
    return texture;
}

void TextureCache::addTexture(const std::string& key, Ptr<Texture2D> texture)
{
    if (texture && !key.empty()) {
        _textures[key] = std::move(texture);
    }
}

Ptr<Texture2D> TextureCache::getTextureForKey(const std::string& name) const
{
    if (auto it = _textures.find(name); it != _textures.end()) {
        return it->second;
    }
    return nullptr;
}

void TextureCache::removeTexture(const Texture2D* texture)
{
    std::erase_if(_textures, [texture](const auto& entry) { return entry.second.get() == texture; });
}

void TextureCache::removeTextureForKey(const std::string& name) { _textures.erase(name); }

void TextureCache::removeUnusedTextures()
{
    // A count of 1 means the map's own reference is the last one.
    std::erase_if(_textures, [](const auto& entry) { return entry.second->getReferenceCount() == 1; });
}

void TextureCache::removeAllTextures() { _textures.clear(); }

} // namespace eng
