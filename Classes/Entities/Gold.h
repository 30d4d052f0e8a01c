#pragma once

#include "Entities/Drop.h"

// A spinning gold coin left by an ordinary aircraft; stays where it is dropped and is
// worth one gold. Pooled by the drop controller.
class Gold : public Drop {
public:
    static constexpr int kType = 11;

    // Null when the coin picture is missing.
    static eng::Ptr<Gold> create();
    bool init() override;
    void reset() override;
    // Flies to the gold counter and adds one gold to the current tank's battle.
    void pickUpAction() override;
};
