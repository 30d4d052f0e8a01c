#pragma once

#include "Entities/Boss.h"

#include "engine/sprites/Sprite.h"

// What tells the four lightning bosses apart in their strike.
struct LightningLook {
    eng::Vec2 warningAt;
    bool warningRed = false;
    const char* thunderFrame = "";
    eng::Vec2 thunderAt;
    // Boss6 stretches its bolt to a fixed size.
    bool fixedBoltSize = false;
    const char* lightFrame = "";
    eng::Vec2 lightAt;

    float warningDelay = 0.0f;
    const char* thunderFormat = "";
    int thunderFirst = 0;
    int thunderLast = 0;
    float thunderDelay = 0.0f;
    const char* lightFormat = "";
    float lightDelay = 0.0f;
    bool strikeSound = false;
    float damage = 0.0f;

    // Base times of the "attack" and "attackBomb" timers (each + 0.5 r).
    float attackTime = 0.0f;
    float bombTime = 0.0f;
};

// Base of the bosses of levels 3 to 6: besides the common life cycle they drop a bolt
// straight down every 12 to 16 s that hurts the tank under them, past its shield.
class LightningBoss : public Boss {
public:
    static constexpr int kStandingSwings = 20;
    static constexpr float kSwingTime = 0.2f;

    // One strike: warning, bolt growing, standing (40 hit checks), shrinking.
    void showLight(float dt);
    void endLight(float dt);
    // One hit check of the standing bolt against the target.
    void attacked() override;

    virtual void shootBomb(float dt) = 0;

    eng::Sprite* getWarning() const { return _warning.get(); }
    eng::Sprite* getThunder() const { return _thunder.get(); }
    eng::Sprite* getThunderLight() const { return _thunderLight.get(); }

protected:
    // The common steps, the three timers and the three hidden sprites.
    bool initLightningBoss(const BossProfile& profile, const LightningLook& look);
    void dieLightningBoss(const BossProfile& profile);

private:
    void beginBolt();
    void standBolt();
    static eng::Ptr<eng::Sprite> makePart(const char* frame, const eng::Vec2& at);

    const LightningLook* _look = nullptr;
    eng::Ptr<eng::Sprite> _warning;
    eng::Ptr<eng::Sprite> _thunder;
    eng::Ptr<eng::Sprite> _thunderLight;
};
