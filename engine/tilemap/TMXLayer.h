#pragma once

#include "engine/base/Node.h"
#include "engine/renderer/Texture2D.h"
#include "engine/tilemap/TMXParser.h"

#include <memory>
#include <vector>

namespace eng {

// A tile set with its picture, ready to draw.
struct TMXTileset {
    TMXTilesetInfo info;
    Ptr<Texture2D> texture; // null when the picture is missing: its tiles are not drawn
};

// One tile layer of a map. Draws one quad per non-empty tile, only for the tiles that
// fall inside the visible design area.
class TMXLayer : public Node {
public:
    static Ptr<TMXLayer> create(TMXLayerInfo info, std::shared_ptr<const std::vector<TMXTileset>> tilesets, int tileWidth,
                                int tileHeight);

    const std::string& getLayerName() const { return _info.name; }
    int getLayerWidth() const { return _info.width; }
    int getLayerHeight() const { return _info.height; }
    // Global tile id at a column and row (row 0 at the top), flip bits removed; 0 outside.
    std::uint32_t getTileGIDAt(int column, int row) const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    const TMXTileset* tilesetFor(std::uint32_t gid) const;

    TMXLayerInfo _info;
    std::shared_ptr<const std::vector<TMXTileset>> _tilesets;
    int _tileWidth = 0;
    int _tileHeight = 0;
};

} // namespace eng
