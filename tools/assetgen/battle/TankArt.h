#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;
class AtlasPacker;

// The player's three tanks: bodies with moving treads, guns, armour per level, the shield
// and the level-up burst, in "ui/player/tank.plist".
class TankArt {
public:
    static void write(AssetOutput& out, const Language& lang);
    // The program's icon, the first tank aiming up, at the sizes desktops look for, as
    // "hicolor/NxN/apps/tankgame.png" under `out`.
    static void writeIcons(AssetOutput& out);

private:
    static void addBodies(AtlasPacker& atlas);
    static void addGuns(AtlasPacker& atlas);
    static void addArmours(AtlasPacker& atlas);
    static void addShield(AtlasPacker& atlas);
    static void addLevelUp(AtlasPacker& atlas, const Language& lang);
};

} // namespace assetgen
