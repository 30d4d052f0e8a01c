#pragma once

#include "engine/armature/ArmatureData.h"
#include "engine/base/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Armature;
class Bone;

enum class MovementEventType { Start,
                               Complete,
                               LoopComplete };

// Plays an armature's movements: key frames interpolated linearly, looping or once, with the
// previous pose easing into the new movement over its blend time.
class ArmatureAnimation : public Ref {
public:
    using MovementCallback = std::function<void(Armature*, MovementEventType, const std::string&)>;

    ArmatureAnimation(Armature& armature, const ArmatureData& data);

    // Unknown names are ignored. blendTime < 0 takes the movement's own; loop < 0 takes the
    // movement's own, 0 plays once, > 0 loops.
    void play(const std::string& movement, float blendTime = -1.0f, int loop = -1);
    void stop();
    void pause() { _paused = true; }
    void resume() { _paused = false; }

    // The movement playing or finished, "" after stop() or before any play().
    const std::string& getCurrentMovementID() const { return _movementId; }
    bool isPlaying() const { return _movement != nullptr && !_complete && !_paused; }
    bool isComplete() const { return _complete; }
    bool hasMovement(const std::string& movement) const { return _data.findMovement(movement) != nullptr; }
    std::vector<std::string> getMovementNames() const;
    // Seconds into the current pass of the movement.
    float getCurrentTime() const { return _time; }

    void setSpeedScale(float scale) { _speedScale = scale; }
    float getSpeedScale() const { return _speedScale; }
    void setMovementEventCallFunc(MovementCallback callback) { _callback = std::move(callback); }

    // Advances the movement; the armature calls it every frame.
    void update(float dt);

private:
    void applyPose();
    void notify(MovementEventType type);

    Armature& _armature;
    const ArmatureData& _data;
    const MovementData* _movement = nullptr;
    std::string _movementId;
    bool _loop = false;
    bool _complete = false;
    bool _paused = false;
    float _time = 0.0f;
    float _blendTime = 0.0f;
    float _blendElapsed = 0.0f;
    float _speedScale = 1.0f;
    // The pose each bone had when the movement started, to blend from.
    std::vector<BonePose> _blendFrom;
    MovementCallback _callback;
};

} // namespace eng
