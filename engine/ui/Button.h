#pragma once

#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetPicture.h"

namespace eng::ui {

// A button with normal, pressed and disabled pictures and an optional title. It shows the
// pressed picture while a touch holds it and the disabled picture while it is disabled or
// not bright. Missing pressed or disabled pictures fall back to the normal one.
class Button : public Widget {
public:
    enum class Look { Normal,
                      Pressed,
                      Disabled };

    static Ptr<Button> create();
    static Ptr<Button> create(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {});
    bool init() override;

    void loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled);
    void loadTextureNormal(const std::string& path);
    void loadTexturePressed(const std::string& path);
    void loadTextureDisabled(const std::string& path);
    const WidgetPicture& getNormalPicture() const { return _normal; }
    const WidgetPicture& getPressedPicture() const { return _pressed; }
    const WidgetPicture& getDisabledPicture() const { return _disabled; }

    Look getLook() const;
    // The picture drawn for the current look.
    const WidgetPicture& getShownPicture() const;

    void setTitleText(const std::string& text);
    std::string getTitleText() const;
    void setTitleFontName(const std::string& fontFile);
    // Null until a title is set.
    TextBMFont* getTitleLabel() const { return _title.get(); }

    void setContentSize(const Size& size) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    void ensureTitle();
    void placeTitle();

    WidgetPicture _normal;
    WidgetPicture _pressed;
    WidgetPicture _disabled;
    Ptr<TextBMFont> _title;
};

} // namespace eng::ui
