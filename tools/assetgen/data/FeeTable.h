#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// "datas/fee.plist" of one language folder: item id -> itemNum, name, detail.
class FeeTable {
public:
    static void write(AssetOutput& out, const Language& lang);
};

} // namespace assetgen
