#pragma once

#include "Entities/Explosion.h"

// The spark of a bullet that hit without killing, or reached the ground.
class BulletExplosion : public Explosion {
public:
    // Null when its first frame is not in the frame cache.
    static eng::Ptr<BulletExplosion> create();
    bool init() override;
    void showExplosion(eng::Node* layer, const eng::Vec2& position) override;
    void explosionFinished(eng::Node* node) override;
};
