#pragma once

#include "common/Canvas.h"

#include <string>
#include <vector>

namespace assetgen {

class AssetOutput;

// An AngelCode text font (.fnt plus one page .png) rendered from the installed faces.
class BitmapFont {
public:
    BitmapFont(std::string face, TextStyle style, int lineHeight);

    // `relPath` ends in .fnt; the page is written beside it with the same name.
    void write(AssetOutput& out, const std::string& relPath, const std::vector<char32_t>& codepoints) const;

    // Every code point of the game's font texts: printable ASCII plus the Chinese words.
    static std::vector<char32_t> gameCharacters();
    // What the number fonts (gold, award) write: printable ASCII (figures, times, "x5",
    // "3/10") and the garage's top-level cost. Every glyph more is bytes in every download.
    static std::vector<char32_t> numberCharacters();

private:
    std::string _face;
    TextStyle _style;
    int _lineHeight;
};

} // namespace assetgen
