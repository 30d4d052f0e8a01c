/*
 * Turns text into one textured quad per visible glyph and hands the quads to the renderer in a
 * single call. Any change of text, font, width or alignment ends in layout(), which breaks the
 * text into lines, measures them and rebuilds both the quads and the content size. draw() only
 * transforms and colours the stored quads, so moving or tinting the label needs no new layout.
 */
#include "engine/labels/LabelBMFont.h"

#include "engine/labels/Utf8.h"
#include "engine/sprites/TexCoords.h"

#include <algorithm>

namespace eng {

namespace {

struct PlacedGlyph {
    const BMFontGlyph* glyph;
    float penX;
};

struct Line {
    std::vector<PlacedGlyph> glyphs;
    float width = 0.0f;
};

// Empty text still yields one empty line, so a label with a font is never less than one line high;
// "a\n" yields two lines, the second empty.
std::vector<Line> breakLines(const BMFontConfiguration& font, const std::u32string& text)
{
    std::vector<Line> lines(1);
    char32_t previous = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            lines.emplace_back();
            // Zero means no previous glyph, which keeps kerning from reaching across a line break.
            previous = 0;
            continue;
        }
        const BMFontGlyph* glyph = font.findGlyph(c);
        if (!glyph) {
            font.reportMissing(c);
            // The previous character is kept here, so the glyphs on either side of a skipped one
            // are kerned as neighbours.
            continue;
        }
        Line& line = lines.back();
        if (previous != 0) {
            line.width += font.kerning(previous, c);
        }
        // Kerning is already in the width, so it moves this glyph and all after it: after an
        // advance of 10, a kerning of -1 puts the next glyph at 9.
        line.glyphs.push_back({glyph, line.width});
        line.width += glyph->xAdvance;
        previous = c;
    }
    return lines;
}

} // namespace

Ptr<LabelBMFont> LabelBMFont::create() { return createWithInit<LabelBMFont>(); }

Ptr<LabelBMFont> LabelBMFont::create(const std::string& text, const std::string& fntFile, float width,
                                     TextHAlignment alignment)
{
    Ptr<LabelBMFont> label(new LabelBMFont());
    return label->initWithString(text, fntFile, width, alignment) ? label : nullptr;
}

bool LabelBMFont::init() { return true; }

bool LabelBMFont::initWithString(const std::string& text, const std::string& fntFile, float width,
                                 TextHAlignment alignment)
{
    _font = BMFontConfiguration::create(fntFile);
    if (!_font) {
        return false;
    }
    _text = text;
    _width = width;
    _alignment = alignment;
    layout();
    return true;
}

void LabelBMFont::setString(const std::string& text)
{
    if (text != _text) {
        _text = text;
        layout();
    }
}

bool LabelBMFont::setFntFile(const std::string& fntFile)
{
    Ptr<BMFontConfiguration> font = BMFontConfiguration::create(fntFile);
    if (!font) {
        return false;
    }
    _font = font;
    layout();
    return true;
}

void LabelBMFont::setAlignment(TextHAlignment alignment)
{
    _alignment = alignment;
    layout();
}

void LabelBMFont::setWidth(float width)
{
    _width = width;
    layout();
}

void LabelBMFont::layout()
{
    _quads.clear();
    if (!_font) {
        setContentSize({});
        return;
    }
    const BMFontData& data = _font->getData();
    const std::vector<Line> lines = breakLines(*_font, utf8ToUtf32(_text));
    // Starting from the set width makes it a minimum: with 100 set and a widest line of 120, the
    // label is 120 wide.
    float widest = _width;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const float height = data.lineHeight * static_cast<float>(lines.size());
    const float alignFactor =
        _alignment == TextHAlignment::Left ? 0.0f : (_alignment == TextHAlignment::Center ? 0.5f : 1.0f);
    const Texture2D& texture = *_font->getTexture();
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The node's y axis points up, so the first line gets the highest top: two lines of height
        // 20 have tops at 40 and 20.
        const float top = height - data.lineHeight * static_cast<float>(i);
        // With a widest line of 100, a centred line of 60 shifts right by 20.
        const float shift = (widest - lines[i].width) * alignFactor;
        for (const PlacedGlyph& placed : lines[i].glyphs) {
            const BMFontGlyph& g = *placed.glyph;
            if (g.rect.size.width <= 0.0f || g.rect.size.height <= 0.0f) {
                continue; // a space: advance only
            }
            const float x0 = shift + placed.penX + g.xOffset;
            const float y1 = top - g.yOffset;
            const float y0 = y1 - g.rect.size.height;
            const float x1 = x0 + g.rect.size.width;
            const auto uv = texCoordsForRect(texture, g.rect, false);
            // clang-format off
            _quads.push_back(Quad{{{{x0, y0}, uv[0], {}}, {{x1, y0}, uv[1], {}}, {{x0, y1}, uv[2], {}},
                                   {{x1, y1}, uv[3], {}}}});
            // clang-format on
        }
    }
    setContentSize({widest, height});
}

void LabelBMFont::draw(Renderer& renderer, const AffineTransform& t)
{
    if (!_font || _quads.empty()) {
        return;
    }
    const Color4B color(getDisplayedColor(), getDisplayedOpacity());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(_quads.size() * 4);
    indices.reserve(_quads.size() * 6);
    for (const Quad& q : _quads) {
        const int base = static_cast<int>(vertices.size());
        for (const Vertex& v : q) {
            vertices.push_back({t.apply(v.position), v.texCoord, color});
        }
        // Corners are stored bottom-left, bottom-right, top-left, top-right, so the two triangles
        // share the diagonal 1-2.
        indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 1, base + 3});
    }
    renderer.drawGeometry(_font->getTexture(), vertices, indices);
}

} // namespace eng
