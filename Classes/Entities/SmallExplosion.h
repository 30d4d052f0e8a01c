#pragma once

#include "Entities/Explosion.h"

// The blast of a destroyed aircraft or shell: one of two animations, drawn anew each time.
class SmallExplosion : public Explosion {
public:
    // Null when its first frame is not in the frame cache.
    static eng::Ptr<SmallExplosion> create();
    bool init() override;
    void showExplosion(eng::Node* layer, const eng::Vec2& position) override;
    void explosionFinished(eng::Node* node) override;
};
