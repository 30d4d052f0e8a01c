#pragma once

#include "engine/base/Node.h"
#include "engine/base/Rect.h"

#include <cstddef>
#include <vector>

class MaskLayer;
namespace eng::ui {
class ListView;
}

// What the focus frame looks for in a scene: the front-most dialog, the buttons a tap
// could reach on it in reading order, its lists and their rows, a one-tap guide.
class FocusScan {
public:
    // The last drawn of the overlays' top views and the popups, or null for none.
    static eng::Node* frontDialog(eng::Node& scene);
    // Shown, enabled buttons under `front` (those of list rows only while their centre is in
    // the list's view), rows from the top, left to right.
    static std::vector<eng::Node*> readingOrder(eng::Node* front);
    static std::vector<eng::ui::ListView*> lists(eng::Node& front);
    // An overlay showing a one-tap guide, which takes the next tap whatever is focused.
    static MaskLayer* guide(eng::Node& scene);

    static eng::Rect worldBox(const eng::Node& node);
    static eng::Vec2 centreOf(const eng::Node& node);
    static bool isInside(const eng::Node* node, const eng::Node* ancestor);

    // The list a button sits in, and the row of that list holding it.
    struct ListRow {
        eng::ui::ListView* list = nullptr;
        long index = -1;
    };
    static ListRow rowOf(const eng::Node* node);
    // Scrolls the list the least that shows the whole row (its top when it is taller).
    static void showRow(eng::ui::ListView& list, std::size_t index);
};
