#pragma once

#include "Entities/GameEntity.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/MoveActions.h"
#include "engine/actions/Sequence.h"

#include <functional>
#include <string>

// Base of the pickups a destroyed aircraft leaves. It settles once, waits a moment at
// rest and then collects itself; the kinds add their pictures and what collecting does.
// A collected pickup flies to its counter and goes out of the alive state on arrival.
class Drop : public GameEntity {
public:
    bool init() override;
    // Not at rest: one straight step, kept on screen, then at rest. At rest: counts
    // down and collects itself.
    void update(float dt) override;

    virtual void reset();
    // Starts the collection; the base has nothing to collect.
    virtual void pickUpAction() {}
    virtual bool getPicked() const { return _picked; }
    virtual void setPicked(bool picked) { _picked = picked; }
    virtual bool getHold() const { return _hold; }
    virtual void setHold(bool hold) { _hold = hold; }
    virtual float getGravity() const { return _gravity; }
    virtual void setGravity(float gravity) { _gravity = gravity; }

    float getMoveVelocity() const { return _moveVelocity; }
    void setMoveVelocity(float velocity);
    const eng::Vec2& getVector() const { return _vector; }
    void setVector(const eng::Vec2& direction);

protected:
    void updateStep();
    // Steps of the update once at rest: count down, then collect; nothing while flying.
    void restStep(float dt);
    // The picture: `frame` at `scale`, looping `loopFormat` frames 1..`loopFrames` at
    // 0.1 s each when there is a loop. False when the frame is missing.
    bool initLook(const std::string& frame, float scale, const std::string& loopFormat, int loopFrames);
    // The collection: stops the node's own actions (the picture keeps its loop), flies
    // to `point` at `speed` pixels per second, then ends the pickup and credits once.
    void collectTo(const eng::Vec2& point, float speed, std::function<void()> credit);
    // The end of the flight: out of the alive state, and the credit once.
    void arrive();

    bool _picked = false;
    bool _hold = false;
    float _gravity = 0.0f;
    float _velocityX = 0.0f;
    float _velocityY = 0.0f;
    float _moveVelocity = 0.0f;
    eng::Vec2 _vector;
    float _restTimer = 0.0f;

private:
    std::function<void()> _credit;
    eng::Ptr<eng::MoveTo> _flight;
    eng::Ptr<eng::CallFunc> _arrival;
    eng::Ptr<eng::Sequence> _collect;
};
