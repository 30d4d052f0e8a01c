/*
 * Writes pictures under the language's ui/ folder and keeps their sizes by relative path.
 */
#include "ui/UiKit.h"

#include "common/AssetOutput.h"
#include "ui/UiPainter.h"

namespace assetgen {

const std::string& UiKit::png(const std::string& rel, const Canvas& canvas)
{
    _out.png(_lang.prefix() + "ui/" + rel, canvas);
    // Writing the same path again replaces the remembered size.
    _sizes[rel] = {canvas.width(), canvas.height()};
    // Returns the map's own key, which stays valid as long as the kit does, since std::map never
    // moves its entries.
    return _sizes.find(rel)->first;
}

void UiKit::buttonPair(const std::string& rel, int w, int h, const std::string& label, const Rgba& colour)
{
    png(rel + ".png", UiPainter::button(w, h, label, colour, false, _lang));
    png(rel + "_down.png", UiPainter::button(w, h, label, colour, true, _lang));
}

std::pair<int, int> UiKit::size(const std::string& rel) const
{
    // A picture not yet written gives 0 x 0, so write it before asking.
    const auto it = _sizes.find(rel);
    return it == _sizes.end() ? std::pair<int, int>{0, 0} : it->second;
}

} // namespace assetgen
