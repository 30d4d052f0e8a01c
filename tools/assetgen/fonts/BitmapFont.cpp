/*
 * Renders a list of code points into one page picture and writes the text description that tells a
 * font reader where each glyph lies. Two static collectors build such lists by decoding the game's
 * UTF-8 texts into sorted sets, and the caller hands one of them to write. Writing goes in stages:
 * draw each glyph on its own canvas, place the canvases in rows, copy them to a page of the
 * resulting height, then print the table from the same glyph records. Page and table therefore
 * agree as long as both are made from that one list.
 */
#include "fonts/BitmapFont.h"

#include "Systems/GameTexts.h"

#include "common/AssetOutput.h"
#include "data/GameTexts.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace assetgen {

namespace {

// Encodes one code point as one to four bytes, the lead byte carrying the length and the top bits.
// U+5766, for example, becomes e5 9d a6. Surrogates and values past U+10FFFF are not checked for.
std::string utf8(char32_t c)
{
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xc0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xe0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        s += static_cast<char>(0xf0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (c & 0x3f));
    }
    return s;
}

// Adds the code points of a UTF-8 text to the set, where repeats merge. The text is expected to be
// valid UTF-8, as stray continuation bytes are not filtered out.
void decode(std::string_view s, std::set<char32_t>& out)
{
    for (std::size_t i = 0; i < s.size();) {
        const auto b = static_cast<unsigned char>(s[i]);
        char32_t c = b;
        int extra = 0;
        if (b >= 0xf0) {
            c = b & 0x07;
            extra = 3;
        } else if (b >= 0xe0) {
            c = b & 0x0f;
            extra = 2;
        } else if (b >= 0xc0) {
            c = b & 0x1f;
            extra = 1;
        }
        // The second condition stops at the end of the view, so a sequence cut short there is not
        // read past its last byte.
        for (int k = 1; k <= extra && i + k < s.size(); ++k) {
            c = (c << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3f);
        }
        out.insert(c);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// One drawn character with its place on the page. The x and y stay 0 until the placing loop in
// write sets them, after the glyphs have been drawn.
struct Glyph {
    char32_t id;
    Canvas canvas;
    int advance;
    int xoffset;
    int x = 0;
    int y = 0;
};

} // namespace

BitmapFont::BitmapFont(std::string face, TextStyle style, int lineHeight)
    : _face(std::move(face)), _style(style), _lineHeight(lineHeight)
{
}

std::vector<char32_t> BitmapFont::gameCharacters()
{
    // A set drops the many repeated characters and hands them back in ascending order, so the
    // output does not depend on the order of the texts.
    std::set<char32_t> set;
    for (char32_t c = 32; c < 127; ++c) {
        set.insert(c);
    }
    // The leading colons matter: ::GameTexts is the game's own class, while plain GameTexts in
    // this namespace is the tool's. The lambda is generic so that it can take tables of different
    // types.
    const auto decodeAll = [&set](const auto& texts) {
        for (const ::GameTexts::Text& text : texts) {
            decode(text.zh, set);
            decode(text.en, set);
        }
    };
    decodeAll(::GameTexts::kTaskNames);
    decodeAll(::GameTexts::kLabels);
    decodeAll(::GameTexts::kMenuLabels);
    decodeAll(::GameTexts::kActionNames);
    decodeAll(::GameTexts::kLossTips);
    for (const ItemText& item : GameTexts::kItems) {
        decode(item.nameEn, set);
        decode(item.nameZh, set);
        decode(item.detailEn, set);
        decode(item.detailZh, set);
    }
    decode(GameTexts::kExtra, set);
    decode(GameTexts::kRecordToasts, set);
    return {set.begin(), set.end()};
}

std::vector<char32_t> BitmapFont::numberCharacters()
{
    std::set<char32_t> set;
    for (char32_t c = 32; c < 127; ++c) {
        set.insert(c);
    }
    decode(::GameTexts::kTopLevelCost.zh, set);
    decode(::GameTexts::kTopLevelCost.en, set);
    return {set.begin(), set.end()};
}

void BitmapFont::write(AssetOutput& out, const std::string& relPath, const std::vector<char32_t>& codepoints) const
{
    std::vector<Glyph> glyphs;
    for (char32_t c : codepoints) {
        // Each glyph gets its own copy of the style because the script flag is set per character.
        // Full-width punctuation such as U+FF0C lies above the limit too, so it is set like the
        // Chinese words.
        TextStyle style = _style;
        style.chinese = c >= 0x2e80;
        const std::string text = c == U' ' ? std::string(" ") : utf8(c);
        // Letters step by their own width; the outline may reach into the neighbours' space,
        // as it would in any outlined text, instead of spacing every letter apart.
        const int pad = static_cast<int>(std::ceil(style.outlineWidth / 2.0)) + 1;
        // The outline's width is taken back out of the measured width to get the plain letter's
        // step. The floor of 4 makes even a very narrow glyph move the pen on.
        const int advance =
            std::max(4, static_cast<int>(std::ceil(Canvas::measure(text, style) - style.outlineWidth)));
        // The picture is wider than the step by pad on both sides. With an outline of 2.5 the pad
        // is 3, so a step of 12 gives a picture 18 wide, and the xoffset of -3 puts the letter
        // itself back at the pen.
        Canvas canvas(advance + 2 * pad, _lineHeight);
        // A space keeps its blank canvas and its table entry, since text needs its advance.
        if (c != U' ') {
            canvas.text(text, (advance + 2 * pad) / 2.0, _lineHeight / 2.0, style);
        }
        glyphs.push_back({c, std::move(canvas), advance, -pad});
    }
    const int pageWidth = 1024;
    int x = 1;
    int y = 1;
    for (Glyph& g : glyphs) {
        // Starts a new row when the glyph and its one pixel gap no longer fit: at x = 1000 a width
        // of 23 stays and 24 wraps. The gaps keep neighbours from bleeding into each other when
        // the page is sampled smoothly.
        if (x + g.canvas.width() + 1 > pageWidth) {
            x = 1;
            y += _lineHeight + 1;
        }
        g.x = x;
        g.y = y;
        x += g.canvas.width() + 1;
    }
    // Rounds up to a multiple of 4. A last row at y = 30 with a line height of 28 needs 59 and
    // gets 60.
    const int pageHeight = (y + _lineHeight + 1 + 3) / 4 * 4;
    Canvas page(pageWidth, pageHeight);
    for (const Glyph& g : glyphs) {
        page.blit(g.canvas, g.x, g.y);
    }
    // Cuts the last four characters without looking at them, so relPath must really end in ".fnt".
    // "ui/common/task.fnt" gives the page "ui/common/task.png" and the bare name "task.png". A
    // path without a slash works too, as npos + 1 wraps to 0.
    const std::string pagePath = relPath.substr(0, relPath.size() - 4) + ".png";
    const std::string pageName = pagePath.substr(pagePath.find_last_of('/') + 1);
    out.png(pagePath, page);

    std::string fnt = "info face=\"" + _face + "\" size=" + std::to_string(static_cast<int>(_style.px)) +
                      " bold=1 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 "
                      "spacing=1,1\n";
    fnt += "common lineHeight=" + std::to_string(_lineHeight) + " base=" + std::to_string(_lineHeight * 4 / 5) +
           " scaleW=" + std::to_string(pageWidth) + " scaleH=" + std::to_string(pageHeight) + " pages=1 packed=0\n";
    fnt += "page id=0 file=\"" + pageName + "\"\n";
    fnt += "chars count=" + std::to_string(glyphs.size()) + "\n";
    for (const Glyph& g : glyphs) {
        // The height is the full line height and yoffset is 0 because each glyph was centred in a
        // cell as tall as the line. The width exceeds xadvance by twice the pad, which lets
        // outlines overlap.
        fnt += "char id=" + std::to_string(static_cast<unsigned>(g.id)) + " x=" + std::to_string(g.x) +
               " y=" + std::to_string(g.y) + " width=" + std::to_string(g.canvas.width()) +
               " height=" + std::to_string(_lineHeight) + " xoffset=" + std::to_string(g.xoffset) + " yoffset=0 xadvance=" +
               std::to_string(g.advance) + " page=0 chnl=15\n";
    }
    fnt += "kernings count=0\n";
    out.text(relPath, fnt);
}

} // namespace assetgen
