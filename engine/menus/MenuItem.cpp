/*
 * Creates menu items and runs their callback with the item as its argument, doing nothing when the
 * item is disabled or has no callback.
 */
#include "engine/menus/MenuItem.h"

namespace eng {

Ptr<MenuItem> MenuItem::create(Callback callback)
{
    Ptr<MenuItem> item(new MenuItem());
    return item->initWithCallback(std::move(callback)) ? item : nullptr;
}

bool MenuItem::initWithCallback(Callback callback)
{
    _callback = std::move(callback);
    return true;
}

void MenuItem::activate()
{
    if (_enabled && _callback) {
        Ptr<Ref> keep(this); // the callback may remove the item
        _callback(this);
    }
}

} // namespace eng
