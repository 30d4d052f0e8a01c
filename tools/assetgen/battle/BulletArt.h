#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// Every shot of the player and the enemies, in "ui/bullet/bullets.plist", and the same frames
// in the high-contrast colours in "ui/bullet/bullets_contrast.plist".
class BulletArt {
public:
    static void write(AssetOutput& out, const Language& lang);
};

} // namespace assetgen
