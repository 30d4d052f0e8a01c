/*
 * Draws a grid of tiles as textured quads and answers which tile id sits in a cell. Creation takes
 * over the layer description and holds a shared, read-only tile set list, which drawing then
 * consults for each non-empty cell. Drawing maps the design area back into layer space to choose a
 * range of cells, gathers their quads by texture and hands each group to the renderer. Stored rows
 * count down from the top, while positions on screen count up from the bottom.
 */
#include "engine/tilemap/TMXLayer.h"

#include "engine/renderer/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/TexCoords.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace eng {

namespace {

// A tile column or row from a position that may be huge or no number at all (a degenerate
// transform): kept within one of the layer's ends before the conversion.
int tileIndex(float v, int count)
{
    // NaN passes through std::clamp unchanged, and converting it to int is undefined, so it needs
    // its own exit.
    if (std::isnan(v)) {
        return -1;
    }
    return static_cast<int>(std::clamp(v, -1.0f, static_cast<float>(count)));
}

} // namespace

Ptr<TMXLayer> TMXLayer::create(TMXLayerInfo info, std::shared_ptr<const std::vector<TMXTileset>> tilesets, int tileWidth,
                               int tileHeight)
{
    Ptr<TMXLayer> layer(new TMXLayer());
    // The parameter is moved from here, so everything below reads the layer's own copy.
    layer->_info = std::move(info);
    layer->_tilesets = std::move(tilesets);
    layer->_tileWidth = tileWidth;
    layer->_tileHeight = tileHeight;
    layer->setContentSize({static_cast<float>(layer->_info.width) * static_cast<float>(tileWidth),
                           static_cast<float>(layer->_info.height) * static_cast<float>(tileHeight)});
    layer->setVisible(layer->_info.visible);
    // A non-finite opacity counts as fully opaque. Otherwise 0.5 gives 127.5, which rounds to 128.
    const float opacity = std::isfinite(layer->_info.opacity) ? std::clamp(layer->_info.opacity, 0.0f, 1.0f) : 1.0f;
    layer->setOpacity(static_cast<std::uint8_t>(std::lround(opacity * 255.0f)));
    return layer;
}

std::uint32_t TMXLayer::getTileGIDAt(int column, int row) const
{
    if (column < 0 || row < 0 || column >= _info.width || row >= _info.height) {
        return 0;
    }
    // Cells are stored row by row: with a width of 10, column 3 of row 2 is entry 23.
    return _info.gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(_info.width) +
                      static_cast<std::size_t>(column)] &
           kTileGidMask;
}

const TMXTileset* TMXLayer::tilesetFor(std::uint32_t gid) const
{
    const TMXTileset* best = nullptr;
    for (const TMXTileset& t : *_tilesets) {
        // The owner is the set with the highest first id not above the gid, whatever the list
        // order: with first ids 1 and 101, gid 120 belongs to the second. A gid below every first
        // id gives null.
        if (t.info.firstGid <= gid && (!best || t.info.firstGid > best->info.firstGid)) {
            best = &t;
        }
    }
    return best;
}

void TMXLayer::draw(Renderer& renderer, const AffineTransform& t)
{
    if (!_tilesets || _tileWidth <= 0 || _tileHeight <= 0) {
        return;
    }
    // The visible area in the layer's own space; one spare tile each side for tiles
    // larger than the grid.
    const Size win = Director::getInstance()->getWinSize();
    const Rect visible = t.inverse().applyToRect(Rect(0, 0, win.width, win.height));
    const float tw = static_cast<float>(_tileWidth);
    const float th = static_cast<float>(_tileHeight);
    // With 32-unit tiles and a view from x 100 to 900, floor gives 3 and the spare tile makes it
    // 2, while ceil gives 29, capped at the last column.
    const int col0 = std::max(0, tileIndex(std::floor(visible.getMinX() / tw), _info.width) - 1);
    const int col1 = std::min(_info.width - 1, tileIndex(std::ceil(visible.getMaxX() / tw), _info.width));
    const int up0 = std::max(0, tileIndex(std::floor(visible.getMinY() / th), _info.height) - 1);
    const int up1 = std::min(_info.height - 1, tileIndex(std::ceil(visible.getMaxY() / th), _info.height));
    // An upper edge that tileIndex turned into -1 ends up here, as does a layer without columns or
    // rows.
    if (col0 > col1 || up0 > up1) {
        return;
    }

    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    struct Batch {
        std::vector<Vertex> vertices;
        std::vector<int> indices;
    };
    // Grouping by texture needs just one draw call per picture, however many tiles use it.
    std::map<const Texture2D*, Batch> batches;
    for (int up = up0; up <= up1; ++up) {
        // In a layer 10 rows high, the bottom line (up 0) is stored row 9.
        const int row = _info.height - 1 - up;
        for (int col = col0; col <= col1; ++col) {
            const std::uint32_t raw =
                _info.gids[static_cast<std::size_t>(row) * static_cast<std::size_t>(_info.width) +
                           static_cast<std::size_t>(col)];
            // The flip bits must go before the lookup, or they would count as part of the id; raw
            // keeps them for the texture coordinates.
            const std::uint32_t gid = raw & kTileGidMask;
            const TMXTileset* set = gid != 0 ? tilesetFor(gid) : nullptr;
            if (!set || !set->texture) {
                continue;
            }
            const TMXTilesetInfo& info = set->info;
            // 64-bit: a damaged id or tile set must not overflow; the parser keeps steps positive.
            const std::int64_t stepX = std::max<std::int64_t>(1, std::int64_t{info.tileWidth} + info.spacing);
            const std::int64_t stepY = std::max<std::int64_t>(1, std::int64_t{info.tileHeight} + info.spacing);
            // Without a stated count it is worked out from the picture. The last column has no gap
            // after it, so one spacing is added back: width 265, margin 1, spacing 1 and 32-pixel
            // tiles give 264 / 33 = 8. The minimum of 1 keeps the divisions below valid.
            const std::int64_t columns =
                info.columns > 0 ? info.columns
                                 : std::max<std::int64_t>(
                                       1, (std::int64_t{set->texture->getPixelsWide()} - 2 * std::int64_t{info.margin} +
                                           info.spacing) /
                                              stepX);
            // tilesetFor returned a set whose first id is at most gid, so this cannot go below
            // zero.
            const std::int64_t id = gid - info.firstGid;
            // With 8 columns, steps of 33 and margin 1, id 10 is column 2 of row 1, at pixel (67,
            // 34).
            const Rect src(static_cast<float>(info.margin + (id % columns) * stepX),
                           static_cast<float>(info.margin + (id / columns) * stepY),
                           static_cast<float>(info.tileWidth), static_cast<float>(info.tileHeight));
            const auto uv = texCoordsForRect(*set->texture, src, false, (raw & kTileFlippedHorizontally) != 0,
                                             (raw & kTileFlippedVertically) != 0);
            // The map grid sets the position but the tile set gives the size, so a larger tile
            // extends right and up from its cell.
            const float x = static_cast<float>(col) * tw;
            const float y = static_cast<float>(up) * th;
            const float w = static_cast<float>(info.tileWidth);
            const float h = static_cast<float>(info.tileHeight);
            Batch& b = batches[set->texture.get()];
            // Taken before the four corners are added, so the indices point at this quad: the
            // second tile in a batch starts at 4. The corners must follow the order of
            // texCoordsForRect.
            const int base = static_cast<int>(b.vertices.size());
            b.vertices.push_back({t.apply({x, y}), uv[0], color});
            b.vertices.push_back({t.apply({x + w, y}), uv[1], color});
            b.vertices.push_back({t.apply({x, y + h}), uv[2], color});
            b.vertices.push_back({t.apply({x + w, y + h}), uv[3], color});
            b.indices.insert(b.indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
    }
    for (const auto& [texture, batch] : batches) {
        renderer.drawGeometry(texture, batch.vertices, batch.indices);
    }
}

} // namespace eng
