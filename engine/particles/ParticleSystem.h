#pragma once

#include "engine/base/Node.h"
#include "engine/platform/Value.h"
#include "engine/renderer/Renderer.h"
#include "engine/sprites/SpriteFrame.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// A gravity-mode particle emitter. Emission starts when the system is made; particles
// are simulated in the emitter's own space and drawn as one quad each. Which frame
// they stay in after birth depends on the position type:
// - Free: the world; moving the emitter leaves a trail.
// - Relative: the emitter's parent; they follow the parent but not the emitter.
// - Grouped: the emitter itself; they move with it.
// All randomness comes from eng::Random.
class ParticleSystem : public Node {
public:
    // Far more than any effect needs; a damaged file asking for billions gets this many.
    static constexpr int kMaxParticles = 10000;

    enum class PositionType { Free,
                              Relative,
                              Grouped };
    static constexpr float kDurationInfinity = -1.0f;

    // Null (and the name recorded) when the definition is missing or empty.
    static Ptr<ParticleSystem> create(const std::string& plistFile);
    // `dirForTexture` is where a picture named by textureFileName is looked for.
    static Ptr<ParticleSystem> createWithDictionary(const ValueMap& dict, const std::string& dirForTexture = {});
    static Ptr<ParticleSystem> createWithTotalParticles(int count);
    bool initWithFile(const std::string& plistFile);
    bool initWithDictionary(const ValueMap& dict, const std::string& dirForTexture);
    bool initWithTotalParticles(int count);

    ParticleSystem() { setAnchorPoint({0.5f, 0.5f}); }

    // Restarts emission from an empty pool.
    void resetSystem();
    // Stops emitting; live particles run out their lives.
    void stopSystem();
    bool isActive() const { return _active; }
    std::size_t getParticleCount() const { return _particles.size(); }
    bool isFull() const { return _particles.size() >= static_cast<std::size_t>(_totalParticles); }

    void setAutoRemoveOnFinish(bool remove) { _autoRemoveOnFinish = remove; }
    bool isAutoRemoveOnFinish() const { return _autoRemoveOnFinish; }
    void setPositionType(PositionType type) { _positionType = type; }
    PositionType getPositionType() const { return _positionType; }

    // Shows the frame on every particle.
    void setSpriteFrame(SpriteFrame* frame);
    // By name in the frame cache; a missing name is recorded and changes nothing.
    void setSpriteFrame(const std::string& frameName);
    void setTexture(Texture2D* texture);
    Texture2D* getTexture() const { return _texture.get(); }
    bool isBlendAdditive() const { return _additive; }

    void setTotalParticles(int count);
    int getTotalParticles() const { return _totalParticles; }
    void setDuration(float duration) { _duration = duration; }
    float getDuration() const { return _duration; }
    void setEmissionRate(float rate) { _emissionRate = rate; }
    float getEmissionRate() const { return _emissionRate; }
    void setLife(float life) { _life = life; }
    float getLife() const { return _life; }
    void setLifeVar(float v) { _lifeVar = v; }
    void setAngle(float degrees) { _angle = degrees; }
    float getAngle() const { return _angle; }
    void setAngleVar(float v) { _angleVar = v; }
    void setSpeed(float speed) { _speed = speed; }
    float getSpeed() const { return _speed; }
    void setSpeedVar(float v) { _speedVar = v; }
    void setGravity(const Vec2& gravity)
    {
        catchUp();
        _gravity = gravity;
    }
    const Vec2& getGravity() const { return _gravity; }
    void setRadialAccel(float a) { _radialAccel = a; }
    void setTangentialAccel(float a) { _tangentialAccel = a; }
    void setPosVar(const Vec2& v) { _posVar = v; }
    const Vec2& getPosVar() const { return _posVar; }
    void setStartSize(float size) { _startSize = size; }
    float getStartSize() const { return _startSize; }
    void setStartSizeVar(float v) { _startSizeVar = v; }
    // -1 keeps the start size.
    void setEndSize(float size) { _endSize = size; }
    void setEndSizeVar(float v) { _endSizeVar = v; }
    void setStartColor(const Color4F& c) { _startColor = c; }
    void setStartColorVar(const Color4F& c) { _startColorVar = c; }
    void setEndColor(const Color4F& c) { _endColor = c; }
    void setEndColorVar(const Color4F& c) { _endColorVar = c; }
    void setStartSpin(float degrees) { _startSpin = degrees; }
    void setStartSpinVar(float v) { _startSpinVar = v; }
    void setEndSpin(float degrees) { _endSpin = degrees; }
    void setEndSpinVar(float v) { _endSpinVar = v; }

    void onEnter() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

    struct Particle {
        Vec2 pos;    // in the emitter's space, relative to the emitter at birth
        Vec2 origin; // the emitter's position at birth, in the frame of the position type
        Vec2 velocity;
        Color4F color;
        Color4F deltaColor;
        float size = 0.0f;
        float deltaSize = 0.0f;
        float rotation = 0.0f;
        float deltaRotation = 0.0f;
        float timeToLive = 0.0f;
        float radialAccel = 0.0f;
        float tangentialAccel = 0.0f;
        std::uint32_t stepsBehind = 0; // of _stepDt, not taken yet (see catchUp)
    };
    const std::vector<Particle>& getParticles() const
    {
        catchUp();
        return _particles;
    }

private:
    void spawnParticle();
    void stepParticle(Particle& p, float dt) const;
    // Only a particle's life decides anything but its picture, so a step only counts down
    // the lives; the motion, colour and size are stepped here, the same steps in the same
    // order, once something looks at them (drawing, above all, which headless runs skip).
    void catchUp() const;
    // The emitter's origin in the frame particles keep after birth.
    Vec2 currentOrigin() const;
    // From the frame particles keep after birth to the emitter's space.
    AffineTransform frameToNode() const;
    void readTexture(const ValueMap& dict, const std::string& dirForTexture);

    mutable std::vector<Particle> _particles; // stepped late, by catchUp
    float _stepDt = 0.0f;                     // the step the particles are behind by
    std::vector<Vertex> _vertices;            // the last frame's, reused
    std::vector<int> _indices;
    int _totalParticles = 0;
    bool _active = false;
    bool _autoRemoveOnFinish = false;
    PositionType _positionType = PositionType::Free;
    float _elapsed = 0.0f;
    float _emitCounter = 0.0f;

    float _duration = kDurationInfinity;
    float _emissionRate = 0.0f;
    float _life = 1.0f;
    float _lifeVar = 0.0f;
    float _angle = 90.0f;
    float _angleVar = 0.0f;
    float _speed = 0.0f;
    float _speedVar = 0.0f;
    Vec2 _gravity;
    float _radialAccel = 0.0f;
    float _radialAccelVar = 0.0f;
    float _tangentialAccel = 0.0f;
    float _tangentialAccelVar = 0.0f;
    Vec2 _posVar;
    float _startSize = 0.0f;
    float _startSizeVar = 0.0f;
    float _endSize = -1.0f;
    float _endSizeVar = 0.0f;
    Color4F _startColor;
    Color4F _startColorVar{0, 0, 0, 0};
    Color4F _endColor;
    Color4F _endColorVar{0, 0, 0, 0};
    float _startSpin = 0.0f;
    float _startSpinVar = 0.0f;
    float _endSpin = 0.0f;
    float _endSpinVar = 0.0f;
    bool _additive = false;

    Ptr<Texture2D> _texture;
    Rect _textureRect;
    bool _textureRotated = false;
};

} // namespace eng
