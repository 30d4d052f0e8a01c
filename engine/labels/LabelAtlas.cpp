/*
 * Draws text from a grid of equal cells in one texture. initWithString checks the cell size, loads
 * the picture and sets the text, which fixes the content size. draw decodes the text again, maps
 * each character to a cell and sends all the quads in one drawGeometry call.
 */
#include "engine/labels/LabelAtlas.h"

#include "engine/image/TextureCache.h"
#include "engine/labels/Utf8.h"
#include "engine/renderer/Renderer.h"
#include "engine/sprites/TexCoords.h"

#include <vector>

namespace eng {

Ptr<LabelAtlas> LabelAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                   int itemHeight, int startChar)
{
    Ptr<LabelAtlas> label(new LabelAtlas());
    return label->initWithString(text, charMapFile, itemWidth, itemHeight, startChar) ? label : nullptr;
}

bool LabelAtlas::initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                                int itemHeight, int startChar)
{
    // Checked before the texture is set, so whenever draw finds a texture its divisions by the
    // cell size are valid.
    if (itemWidth <= 0 || itemHeight <= 0) {
        return false;
    }
    _texture = TextureCache::getInstance()->addImage(charMapFile);
    if (!_texture) {
        return false;
    }
    _itemWidth = itemWidth;
    _itemHeight = itemHeight;
    _startChar = startChar;
    // Must follow the cell size assignments, because setString computes the content size from
    // them.
    setString(text);
    return true;
}

void LabelAtlas::setString(const std::string& text)
{
    _text = text;
    // Counts code points, not bytes, to match the one cell per character that draw steps over.
    const auto count = utf8ToUtf32(text).size();
    setContentSize({static_cast<float>(count) * static_cast<float>(_itemWidth), static_cast<float>(_itemHeight)});
}

void LabelAtlas::draw(Renderer& renderer, const AffineTransform& t)
{
    if (!_texture) {
        return;
    }
    const int columns = _texture->getPixelsWide() / _itemWidth;
    const int rows = _texture->getPixelsHigh() / _itemHeight;
    // A picture smaller than one cell holds no whole glyph, and nothing is drawn.
    if (columns <= 0 || rows <= 0) {
        return;
    }
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    const float w = static_cast<float>(_itemWidth);
    const float h = static_cast<float>(_itemHeight);
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    float x = 0.0f;
    for (char32_t c : utf8ToUtf32(_text)) {
        // Signed, so that characters below the start character come out negative and are rejected
        // by the next test.
        const long glyph = static_cast<long>(c) - _startChar;
        if (glyph >= 0 && glyph < static_cast<long>(columns) * rows) {
            // Cells are numbered along each row from the top. With 10 columns of 16 by 16 cells,
            // glyph 13 is in column 3 of row 1, so its cell starts at x 48, y 16.
            const Rect cell(static_cast<float>(glyph % columns) * w, static_cast<float>(glyph / columns) * h, w, h);
            const auto uv = texCoordsForRect(*_texture, cell, false);
            const int base = static_cast<int>(vertices.size());
            vertices.push_back({t.apply({x, 0}), uv[0], color});
            vertices.push_back({t.apply({x + w, 0}), uv[1], color});
            vertices.push_back({t.apply({x, h}), uv[2], color});
            vertices.push_back({t.apply({x + w, h}), uv[3], color});
            // Two triangles per cell, sharing the edge between corners 1 and 2.
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
        }
        // Outside the test, so a character without a cell still takes up its width.
        x += w;
    }
    if (!indices.empty()) {
        renderer.drawGeometry(_texture.get(), vertices, indices);
    }
}

} // namespace eng
