/*
 * Keeps up to three sprites as children of one menu item and shows exactly one of them at a time.
 * The state itself lives in MenuItem: each override updates the base class first and then calls
 * showImages(), which reads the state back to choose the picture.
 */
#include "engine/menus/MenuItemImage.h"

namespace eng {

namespace {
Ptr<Sprite> pictureOrNull(const std::string& file)
{
    if (file.empty()) {
        return nullptr;
    }
    Ptr<Sprite> sprite = Sprite::create(file);
    if (sprite) {
        // Anchoring at the corner lines up pictures of different sizes at the same corner of the
        // item.
        sprite->setAnchorPoint({0, 0});
    }
    return sprite;
}
} // namespace

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                         Callback callback)
{
    return create(normalImage, selectedImage, {}, std::move(callback));
}

Ptr<MenuItemImage> MenuItemImage::create(const std::string& normalImage, const std::string& selectedImage,
                                         const std::string& disabledImage, Callback callback)
{
    Ptr<MenuItemImage> item(new MenuItemImage());
    return item->initWithNormalImage(normalImage, selectedImage, disabledImage, std::move(callback)) ? item
                                                                                                     : nullptr;
}

bool MenuItemImage::initWithNormalImage(const std::string& normalImage, const std::string& selectedImage,
                                        const std::string& disabledImage, Callback callback)
{
    _normal = pictureOrNull(normalImage);
    // The normal picture is required because the content size comes from it and showImages() uses
    // it without a null check.
    if (!_normal) {
        return false;
    }
    initWithCallback(std::move(callback));
    _selected = pictureOrNull(selectedImage);
    _disabled = pictureOrNull(disabledImage);
    setContentSize(_normal->getContentSize());
    for (Sprite* s : {_normal.get(), _selected.get(), _disabled.get()}) {
        if (s) {
            addChild(s);
        }
    }
    showImages();
    return true;
}

void MenuItemImage::showImages()
{
    // The two flags exclude each other, since one needs the item disabled and the other enabled. A
    // disabled item without a disabled picture shows the normal one, even while selected.
    const bool showDisabled = !isEnabled() && _disabled;
    const bool showSelected = isEnabled() && isSelected() && _selected;
    _normal->setVisible(!showDisabled && !showSelected);
    if (_selected) {
        _selected->setVisible(showSelected);
    }
    if (_disabled) {
        _disabled->setVisible(showDisabled);
    }
}

void MenuItemImage::selected()
{
    MenuItem::selected();
    showImages();
}

void MenuItemImage::unselected()
{
    MenuItem::unselected();
    showImages();
}

void MenuItemImage::setEnabled(bool enabled)
{
    MenuItem::setEnabled(enabled);
    showImages();
}

} // namespace eng
