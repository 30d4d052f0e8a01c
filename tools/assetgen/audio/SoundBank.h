#pragma once

namespace assetgen {

class AssetOutput;

// Every effect and music piece under "sounds/", synthesised and encoded as MP3.
class SoundBank {
public:
    static void write(AssetOutput& out);

private:
    static void writeEffects(AssetOutput& out);
    static void writeMusic(AssetOutput& out);
};

} // namespace assetgen
