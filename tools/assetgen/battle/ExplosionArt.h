#pragma once

namespace assetgen {

class AssetOutput;

// The explosion sheet "anims/expolde.plist" (one for both languages).
class ExplosionArt {
public:
    static void write(AssetOutput& out);
};

} // namespace assetgen
