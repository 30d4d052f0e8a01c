#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// Gold coins and the power pickup, in "ui/drop/drops.plist".
class DropArt {
public:
    static void write(AssetOutput& out, const Language& lang);
};

} // namespace assetgen
