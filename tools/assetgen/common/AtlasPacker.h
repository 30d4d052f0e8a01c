#pragma once

#include "common/Canvas.h"

#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class AssetOutput;

// Collects named frames, packs them into one sheet in shelves, and writes the sheet,
// its property list and a contact sheet of every frame with its name.
class AtlasPacker {
public:
    void add(std::string name, Canvas frame);
    std::size_t size() const { return _frames.size(); }

    // Writes `<plistPath>` and the sheet beside it (same name, .png); the contact sheet
    // goes to the contact folder under `contactName`.
    void write(AssetOutput& out, std::string_view plistPath, std::string_view contactName) const;

private:
    struct Frame {
        std::string name;
        Canvas canvas;
        int x = 0;
        int y = 0;
    };
    struct Sheet {
        int width = 0;
        int height = 0;
    };

    Sheet pack(std::vector<const Frame*>& order) const;
    void writeContact(AssetOutput& out, std::string_view contactName) const;

    std::vector<Frame> _frames;
};

} // namespace assetgen
