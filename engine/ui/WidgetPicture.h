#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/renderer/Texture2D.h"

#include <string>

namespace eng {
class Renderer;
}

namespace eng::ui {

// Where a widget's picture lives: a whole texture or a region of a sheet.
// `region` is in sheet pixels, origin top-left, size before rotation; a rotated region is
// stored turned 90 degrees clockwise.
struct WidgetPicture {
    Ptr<Texture2D> texture;
    Rect region;
    bool rotated = false;
    std::string name;

    bool empty() const { return !texture; }
    Size size() const { return region.size; }

    // A sprite frame of that name, else a picture file through the search paths.
    // An empty picture (and the name recorded) when neither exists.
    static WidgetPicture load(const std::string& name);
    static WidgetPicture fromTexture(Ptr<Texture2D> texture, const std::string& name = {});
};

// Draws part of a picture: `source` in picture pixels (origin top-left) onto `target` in node
// space (origin bottom-left). An empty picture draws the colour alone.
void drawPicture(Renderer& renderer, const AffineTransform& world, const WidgetPicture& picture,
                 const Rect& source, const Rect& target, const Color4B& color);

// Nine-slice: corners keep their size, edges and centre stretch. Insets in picture pixels.
void drawPictureNineSlice(Renderer& renderer, const AffineTransform& world, const WidgetPicture& picture,
                          const Rect& capInsets, const Size& targetSize, const Color4B& color);

} // namespace eng::ui
