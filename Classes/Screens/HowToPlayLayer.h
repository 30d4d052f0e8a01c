#pragma once

#include "engine/scene/Layer.h"

// The How to play page, shown over the screen that opened it and closed by Back.
class HowToPlayLayer : public eng::Layer {
public:
    static eng::Ptr<HowToPlayLayer> create();
    bool init() override;
};
