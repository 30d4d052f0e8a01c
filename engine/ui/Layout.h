#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

#include <optional>

namespace eng::ui {

// A panel: a sized container with an optional background colour and picture. Its anchor is
// the bottom-left corner.
class Layout : public Widget {
public:
    static Ptr<Layout> create();
    bool init() override;

    void setBackgroundColor(const Color4B& color) { _backgroundColor = color; }
    void clearBackgroundColor() { _backgroundColor.reset(); }
    const std::optional<Color4B>& getBackgroundColor() const { return _backgroundColor; }

    // Stretched over the whole panel; an empty path removes it.
    void setBackgroundImage(const std::string& path);
    const WidgetPicture& getBackgroundImage() const { return _backgroundImage; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    std::optional<Color4B> _backgroundColor;
    WidgetPicture _backgroundImage;
};

} // namespace eng::ui
