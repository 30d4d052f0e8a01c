#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// Every screen's pictures and layout file for one language.
class Screens {
public:
    static void write(AssetOutput& out, const Language& lang);
};

} // namespace assetgen
