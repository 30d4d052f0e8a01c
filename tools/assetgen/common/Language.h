#pragma once

#include "common/Canvas.h"

#include <string>

namespace assetgen {

// One language folder of the tree ("en" or "zh") and how its words are drawn.
struct Language {
    std::string code;
    bool zh = false;

    const char* pick(const char* en, const char* zhText) const { return zh ? zhText : en; }
    std::string prefix() const { return code + "/"; }
    TextStyle style(double px, Rgba fill = pal::white, Rgba outline = pal::ink, double outlineWidth = 3) const
    {
        return {px, fill, outline, outlineWidth, true, zh};
    }
};

} // namespace assetgen
