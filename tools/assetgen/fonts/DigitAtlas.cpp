/*
 * Draws the ten digits in one row of equal cells, each centred in its own, so digit d starts at x
 * = d * glyphWidth.
 */
#include "fonts/DigitAtlas.h"

#include "common/AssetOutput.h"

namespace assetgen {

void DigitAtlas::write(AssetOutput& out, const std::string& relPath, int glyphWidth, int glyphHeight,
                       const TextStyle& style)
{
    Canvas strip(glyphWidth * 10, glyphHeight);
    for (int d = 0; d < 10; ++d) {
        strip.text(std::string(1, static_cast<char>('0' + d)), d * glyphWidth + glyphWidth / 2.0, glyphHeight / 2.0,
                   style);
    }
    out.png(relPath, strip);
}

} // namespace assetgen
