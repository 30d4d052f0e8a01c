#pragma once

#include "engine/scene/Layer.h"

// The Credits page, shown over the screen that opened it and closed by Back.
class CreditsLayer : public eng::Layer {
public:
    static eng::Ptr<CreditsLayer> create();
    bool init() override;
};
