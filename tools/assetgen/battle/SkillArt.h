#pragma once

#include "common/Language.h"

namespace assetgen {

class AssetOutput;

// Fire rain, the thunder ball and the rush-time banner, in "ui/bullet/skills.plist".
class SkillArt {
public:
    static void write(AssetOutput& out, const Language& lang);
};

} // namespace assetgen
