/*
 * Loads a Tiled map from a file or from text and builds a node with one child per tile layer. Both
 * ways parse first and make the node only if that succeeds, then pass on the folder that picture
 * names are relative to. The shared tile set list is filled before the layers are made.
 */
#include "engine/tilemap/TMXTiledMap.h"

#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/MissingResources.h"

namespace eng {

Ptr<TMXTiledMap> TMXTiledMap::create(const std::string& tmxFile)
{
    const FileUtils& files = *FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(tmxFile);
    // Each step passes an empty result on, so the one test below covers a missing, unreadable or
    // damaged file.
    const auto text = fullPath.empty() ? std::nullopt : files.getStringFromFile(fullPath);
    auto info = text ? TMXParser::parse(*text) : std::nullopt;
    if (!info) {
        MissingResources::record(tmxFile);
        return nullptr;
    }
    const auto slash = fullPath.find_last_of('/');
    Ptr<TMXTiledMap> map(new TMXTiledMap());
    // The slash is kept because picture names are appended directly: "maps/a.tmx" gives "maps/".
    map->initWithInfo(std::move(*info), slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1));
    return map;
}

Ptr<TMXTiledMap> TMXTiledMap::createWithXML(const std::string& xml, const std::string& resourceFolder)
{
    auto info = TMXParser::parse(xml);
    if (!info) {
        return nullptr;
    }
    std::string folder = resourceFolder;
    // An empty folder stays empty; adding a slash would turn relative names into absolute ones.
    if (!folder.empty() && folder.back() != '/') {
        folder += '/';
    }
    Ptr<TMXTiledMap> map(new TMXTiledMap());
    map->initWithInfo(std::move(*info), folder);
    return map;
}

bool TMXTiledMap::initWithInfo(TMXMapInfo info, const std::string& folder)
{
    _width = info.width;
    _height = info.height;
    _tileWidth = info.tileWidth;
    _tileHeight = info.tileHeight;
    setContentSize({static_cast<float>(_width) * static_cast<float>(_tileWidth),
                    static_cast<float>(_height) * static_cast<float>(_tileHeight)});
    _tilesets->reserve(info.tilesets.size());
    for (TMXTilesetInfo& set : info.tilesets) {
        // The picture must be fetched before the set is moved into the list, as its name goes with
        // it. A set with no texture is still added.
        Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(folder + set.imageSource);
        _tilesets->push_back({std::move(set), texture});
    }
    int z = 0;
    for (TMXLayerInfo& layerInfo : info.layers) {
        Ptr<TMXLayer> layer = TMXLayer::create(std::move(layerInfo), _tilesets, _tileWidth, _tileHeight);
        // Rising z keeps file order. The name is asked of the layer because layerInfo has been
        // moved from.
        addChild(layer, z++, layer->getLayerName());
    }
    return true;
}

Size TMXTiledMap::getMapSize() const { return {static_cast<float>(_width), static_cast<float>(_height)}; }

Size TMXTiledMap::getTileSize() const { return {static_cast<float>(_tileWidth), static_cast<float>(_tileHeight)}; }

TMXLayer* TMXTiledMap::getLayer(const std::string& name) const
{
    for (const auto& child : getChildren()) {
        // Children that are not tile layers are passed over, and the first of several layers with
        // the same name is returned.
        if (auto* layer = dynamic_cast<TMXLayer*>(child.get()); layer && layer->getLayerName() == name) {
            return layer;
        }
    }
    return nullptr;
}

} // namespace eng
