#include "engine/ui/Widget.h"

namespace eng::ui {

// Placeholder until the touch dispatcher exists: the touch entry points are called directly.
void Widget::updateListener() { _listener = nullptr; }

} // namespace eng::ui
