#pragma once

#include "engine/base/Node.h"

// Shows a screen's layer (options, controls, a page) over whatever screen is up, on a dimming
// overlay of its own, so the menus' keys and Back go to it. The layer closes by taking itself
// off its parent; the overlay follows it on the next frame.
class Overlaid {
public:
    // False (and nothing shown) when the layer or the overlay is missing.
    static bool show(eng::Node& screen, const eng::Ptr<eng::Node>& layer, int zOrder);
};
