#pragma once

#include "Entities/Explosion.h"

// The blast of a missile or a fire-rain shell reaching the ground.
class BigExplosion : public Explosion {
public:
    // Null when its first frame is not in the frame cache.
    static eng::Ptr<BigExplosion> create();
    bool init() override;
    void showExplosion(eng::Node* layer, const eng::Vec2& position) override;
    void explosionFinished(eng::Node* node) override;
};
