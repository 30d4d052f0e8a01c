#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace eng::ui {

// A bar that shows its picture cropped to a percentage, filling from the left or the right.
class LoadingBar : public Widget {
public:
    enum class Direction { Left,
                           Right };

    static Ptr<LoadingBar> create();
    static Ptr<LoadingBar> create(const std::string& path, float percent = 100.0f);
    bool init() override;

    void loadTexture(const std::string& path);
    void loadTexture(const WidgetPicture& picture);
    const std::string& getTextureFile() const { return _picture.name; }
    const WidgetPicture& getPicture() const { return _picture; }

    // Clamped to 0..100.
    void setPercent(float percent);
    float getPercent() const { return _percent; }
    void setDirection(Direction direction) { _direction = direction; }
    Direction getDirection() const { return _direction; }

    // The shown part, in the bar's own space.
    Rect getFilledRect() const;

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    WidgetPicture _picture;
    float _percent = 100.0f;
    Direction _direction = Direction::Left;
};

} // namespace eng::ui
