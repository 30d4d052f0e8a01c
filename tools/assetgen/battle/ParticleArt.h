#pragma once

namespace assetgen {

class AssetOutput;

// The particle sheet and the four particle definitions under "anims/particles/".
class ParticleArt {
public:
    static void write(AssetOutput& out);

private:
    static void writeSheet(AssetOutput& out);
    static void writeDefinitions(AssetOutput& out);
};

} // namespace assetgen
