#pragma once

#include "Entities/Effect.h"

// A long horizontal streak shown during the rush.
class SpeedLine : public Effect {
public:
    static constexpr int kType = 2;

    // Null when its picture is missing.
    static eng::Ptr<SpeedLine> create();
    bool init() override;
};
