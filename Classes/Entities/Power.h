#pragma once

#include "Entities/Drop.h"

// A power icon left by an ordinary aircraft; worth four points of the tank's power gauge.
class Power : public Drop {
public:
    static constexpr int kType = 14;

    // Null when the icon picture is missing.
    static eng::Ptr<Power> create();
    bool init() override;
    void reset() override;
    // Flies to the power gauge and fills it by four.
    void pickUpAction() override;
};
