#pragma once

#include "engine/base/Node.h"
#include "engine/tilemap/TMXLayer.h"

#include <string>
#include <vector>

namespace eng {

// An orthogonal Tiled map: one TMXLayer child per tile layer, in file order.
// Content size is width x tile width by height x tile height.
class TMXTiledMap : public Node {
public:
    // Null (and the name recorded) when the file is missing or damaged. A missing tile-set
    // picture is recorded too; the map is still made and those tiles are not drawn.
    static Ptr<TMXTiledMap> create(const std::string& tmxFile);
    // From the text of a map; pictures are looked up relative to `resourceFolder`.
    static Ptr<TMXTiledMap> createWithXML(const std::string& xml, const std::string& resourceFolder);

    Size getMapSize() const;
    Size getTileSize() const;
    TMXLayer* getLayer(const std::string& name) const;
    const std::vector<TMXTileset>& getTilesets() const { return *_tilesets; }

private:
    bool initWithInfo(TMXMapInfo info, const std::string& folder);

    int _width = 0;
    int _height = 0;
    int _tileWidth = 0;
    int _tileHeight = 0;
    // Shared with the layers, which may outlive the map.
    std::shared_ptr<std::vector<TMXTileset>> _tilesets = std::make_shared<std::vector<TMXTileset>>();
};

} // namespace eng
