#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace eng::ui {

// A picture. Its size follows the picture unless nine-slice stretching is on, in which case
// the size set stays and the picture's edges stretch around fixed corners.
class ImageView : public Widget {
public:
    static Ptr<ImageView> create();
    // Exists even when the picture is missing (empty, size 0); the name is recorded.
    static Ptr<ImageView> create(const std::string& path);
    bool init() override;

    void loadTexture(const std::string& path);
    void loadTexture(const WidgetPicture& picture);
    const std::string& getTextureFile() const { return _picture.name; }
    const WidgetPicture& getPicture() const { return _picture; }

    void setScale9Enabled(bool enabled);
    bool isScale9Enabled() const { return _scale9; }
    // Left, top, width and height of the stretched middle, in picture pixels (origin top-left).
    void setCapInsets(const Rect& insets) { _capInsets = insets; }
    const Rect& getCapInsets() const { return _capInsets; }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    WidgetPicture _picture;
    bool _scale9 = false;
    Rect _capInsets;
};

} // namespace eng::ui
