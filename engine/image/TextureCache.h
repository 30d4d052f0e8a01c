#pragma once

#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

#include <string>
#include <unordered_map>

namespace eng {

// Decoded pictures, shared, keyed by the full path FileUtils finds for a name.
class TextureCache {
public:
    static TextureCache* getInstance();
    static void destroyInstance();

    // The texture for a file name (relative names go through the search paths).
    // Null when the file is missing, damaged or too large; the name is then recorded
    // in MissingResources.
    Ptr<Texture2D> addImage(const std::string& name);
    // Stores an already decoded picture under a key of the caller's choice.
    void addTexture(const std::string& key, Ptr<Texture2D> texture);
    // A cached texture by name or full path; null (nothing recorded) when absent.
    Ptr<Texture2D> getTextureForKey(const std::string& name) const;

    void removeTexture(const Texture2D* texture);
    void removeTextureForKey(const std::string& name);
    // Drops textures nobody else holds.
    void removeUnusedTextures();
    void removeAllTextures();
    std::size_t getTextureCount() const { return _textures.size(); }

private:
    TextureCache() = default;

    std::unordered_map<std::string, Ptr<Texture2D>> _textures;
};

} // namespace eng
