#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// The lightning bosses' warning, bolts and ground glows, in "ui/boss/lightning.plist".
class LightningArt {
public:
    static void write(AssetOutput& out, const Language& lang);
};

} // namespace assetgen
