#pragma once

#include "common/Canvas.h"

#include <string>

namespace assetgen {

class AssetOutput;

// A strip of equal glyphs "0".."9" for the digit labels.
class DigitAtlas {
public:
    static void write(AssetOutput& out, const std::string& relPath, int glyphWidth, int glyphHeight,
                      const TextStyle& style);
};

} // namespace assetgen
