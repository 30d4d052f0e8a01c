#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// The five aircraft kinds, "ui/enemy/npcNN.png", drawn side-on with the nose to the right.
class EnemyArt {
public:
    static void write(AssetOutput& out, const Language& lang);

private:
    static Canvas nighthawk();
    static Canvas blackhawk();
    static Canvas fodder();
    static Canvas helicopter();
    static Canvas creeper();
};

} // namespace assetgen
