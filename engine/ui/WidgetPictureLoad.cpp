#include "engine/ui/WidgetPicture.h"

#include "engine/platform/MissingResources.h"

namespace eng::ui {

// Placeholder until the texture and frame caches exist: every picture is missing.
WidgetPicture WidgetPicture::load(const std::string& name)
{
    WidgetPicture p;
    p.name = name;
    if (!name.empty()) {
        MissingResources::record(name);
    }
    return p;
}

} // namespace eng::ui
