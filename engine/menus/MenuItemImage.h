#pragma once

#include "engine/menus/MenuItem.h"
#include "engine/sprites/Sprite.h"

#include <string>

namespace eng {

// A menu item showing a normal picture, a pressed one while selected and, optionally,
// a disabled one. Its content size is the normal picture's.
class MenuItemImage : public MenuItem {
public:
    // Null (and the name recorded) when the normal picture is missing; a missing pressed
    // or disabled picture is recorded and the normal one is shown instead.
    static Ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                     Callback callback = {});
    static Ptr<MenuItemImage> create(const std::string& normalImage, const std::string& selectedImage,
                                     const std::string& disabledImage, Callback callback = {});
    bool initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                             const std::string& disabledImage, Callback callback);

    Sprite* getNormalImage() const { return _normal.get(); }
    Sprite* getSelectedImage() const { return _selected.get(); }
    Sprite* getDisabledImage() const { return _disabled.get(); }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

private:
    void showImages();

    Ptr<Sprite> _normal;
    Ptr<Sprite> _selected;
    Ptr<Sprite> _disabled;
};

} // namespace eng
