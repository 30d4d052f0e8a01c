#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// The six bosses: per boss an atlas of bone pictures and a skeleton with the movements
// "move" and "attack", under "ui/boss/".
class BossArt {
public:
    static void write(AssetOutput& out, const Language& lang);

    struct Look {
        int width; // body
        int height;
        Rgba hull;
        Rgba trim;
        int guns;      // barrels on the gun bone
        int wingStyle; // 0 swept, 1 square, 2 rotor pods, 3 blades
    };

private:
    static void writeBoss(AssetOutput& out, const Language& lang, int index, const Look& look);
};

} // namespace assetgen
