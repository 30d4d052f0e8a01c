#pragma once

#include "common/Language.h"

#include <map>
#include <string>
#include <utility>

namespace assetgen {

class AssetOutput;

// Writes the pictures of one language's "ui/" folder and remembers their sizes, so the
// layouts can place children inside them.
class UiKit {
public:
    UiKit(AssetOutput& out, Language lang) : _out(out), _lang(std::move(lang)) {}

    const Language& lang() const { return _lang; }
    AssetOutput& out() { return _out; }

    // `rel` is relative to the ui/ folder, as layout files name pictures.
    const std::string& png(const std::string& rel, const Canvas& canvas);
    // A button's normal and pressed pictures: rel + ".png" and rel + "_down.png".
    void buttonPair(const std::string& rel, int w, int h, const std::string& label, const Rgba& colour);
    std::pair<int, int> size(const std::string& rel) const;

private:
    AssetOutput& _out;
    Language _lang;
    std::map<std::string, std::pair<int, int>> _sizes;
};

} // namespace assetgen
