#pragma once

#include "Entities/Drop.h"

#include <vector>

// Makes and removes the pickups; gold coins are pooled.
class DropController {
public:
    static constexpr int kDropZOrder = 9;
    static constexpr int kGoldKind = 11;

    DropController() = delete;

    // False, changing nothing, for a null layer.
    static bool init(eng::Node* layer);
    static void reset();
    // Null for an unknown kind, a failed creation or no layer.
    static Drop* spawnDrop(int kind, const eng::Vec2& point, const eng::Vec2& direction);
    // Gold goes back to its pool as it is; anything else is destroyed.
    static void erase(Drop* drop);
    // The same by index; pooled gold is also reset. The owner is not used.
    static void erase(int index, int owner);
    static void clear();
};
