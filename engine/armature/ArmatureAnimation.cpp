/*
 * Moves an armature's bones through a movement over time. play() records the current poses and
 * resets the clocks, update() advances them, applyPose() writes the bone poses and notify()
 * reports events. _movement points into the armature's own copy of the skeleton data, so it stays
 * valid while the armature lives.
 */
#include "engine/armature/ArmatureAnimation.h"

#include "engine/armature/Armature.h"

#include <algorithm>
#include <cmath>

namespace eng {

ArmatureAnimation::ArmatureAnimation(Armature& armature, const ArmatureData& data) : _armature(armature), _data(data) {}

std::vector<std::string> ArmatureAnimation::getMovementNames() const
{
    std::vector<std::string> names;
    for (const MovementData& m : _data.movements) {
        names.push_back(m.name);
    }
    return names;
}

void ArmatureAnimation::play(const std::string& movement, float blendTime, int loop)
{
    const MovementData* m = _data.findMovement(movement);
    if (m == nullptr) {
        return;
    }
    _blendFrom.clear();
    // Stored in getBones() order, because applyPose() matches these poses to bones by index.
    for (const Bone* bone : _armature.getBones()) {
        _blendFrom.push_back(bone->getPose());
    }
    _movement = m;
    _movementId = m->name;
    _loop = loop < 0 ? m->loop : loop > 0;
    _blendTime = blendTime < 0.0f ? m->blendTime : blendTime;
    _blendElapsed = 0.0f;
    _time = 0.0f;
    _complete = false;
    _paused = false;
    applyPose();
    notify(MovementEventType::Start);
}

void ArmatureAnimation::stop()
{
    // The bones keep their last pose; only the movement is forgotten.
    _movement = nullptr;
    _movementId.clear();
    _complete = false;
}

void ArmatureAnimation::update(float dt)
{
    // Written as a negation so that a NaN step is rejected along with zero and negative ones.
    if (!isPlaying() || !(dt > 0.0f)) {
        return;
    }
    const float step = dt * _speedScale;
    // The blend runs on scaled time too: at speed 2, a 0.4 s blend takes 0.2 s.
    _blendElapsed += step;
    _time += step;
    const float duration = _movement->duration;
    bool loopCompleted = false;
    bool completed = false;
    if (_time >= duration) {
        // A movement of zero length completes even when set to loop, which also avoids fmod by
        // zero.
        if (_loop && duration > 0.0f) {
            // Keeps the remainder so that no time is lost: 2.5 s into a 1 s loop becomes 0.5 s.
            // Several passes in one step still give one event.
            _time = std::fmod(_time, duration);
            loopCompleted = true;
        } else {
            _time = duration;
            _complete = true;
            completed = true;
        }
    }
    applyPose();
    // The callback may play another movement; report last.
    if (loopCompleted) {
        notify(MovementEventType::LoopComplete);
    } else if (completed) {
        notify(MovementEventType::Complete);
    }
}

void ArmatureAnimation::applyPose()
{
    const float blend = _blendTime > 0.0f ? std::min(1.0f, _blendElapsed / _blendTime) : 1.0f;
    const std::vector<Bone*>& bones = _armature.getBones();
    for (std::size_t i = 0; i < bones.size(); ++i) {
        BonePose target = _movement->poseAt(bones[i]->getBoneData(), _time);
        if (blend < 1.0f && i < _blendFrom.size()) {
            // lerp returns the old pose's frame while blend is below 1, so the new movement's
            // frame is saved and put back to show at once.
            const std::string frame = target.frame;
            target = BonePose::lerp(_blendFrom[i], target, blend);
            target.frame = frame;
        }
        bones[i]->setPose(target);
    }
}

void ArmatureAnimation::notify(MovementEventType type)
{
    if (_callback) {
        // Holds the armature, and this animation with it, in case the callback drops the last
        // other reference.
        Ptr<Armature> keep(&_armature);
        // Called through a copy, since the callback may install another one and so destroy the
        // function being run.
        MovementCallback callback = _callback;
        callback(&_armature, type, _movementId);
    }
}

} // namespace eng
