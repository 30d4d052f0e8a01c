#pragma once

#include "Entities/Drop.h"

// The coin a dying boss showers: it pops up, drifts sideways and falls to the ground
// line, then waits to be collected like any pickup. Worth one gold.
class Coin : public Drop {
public:
    static constexpr int kType = 12;

    // Null when the coin picture is missing.
    static eng::Ptr<Coin> create();
    bool init() override;
    void reset() override;
    // Not at rest: rises and falls by its signed fall speed until it lands. At rest: as
    // any pickup.
    void update(float dt) override;
    void pickUpAction() override;
};
