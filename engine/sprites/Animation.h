#pragma once

#include "engine/sprites/SpriteFrame.h"

#include <string>
#include <vector>

namespace eng {

// Frames shown one after another, each for the same delay, played `loops` times.
class Animation : public Ref {
public:
    static Ptr<Animation> create();
    static Ptr<Animation> create(const std::vector<Ptr<SpriteFrame>>& frames, float delayPerUnit,
                                 unsigned loops = 1);

    void addSpriteFrame(SpriteFrame* frame);
    // A frame of the whole picture; a missing picture is recorded and adds nothing.
    void addSpriteFrameWithFile(const std::string& file);
    const std::vector<Ptr<SpriteFrame>>& getFrames() const { return _frames; }

    void setDelayPerUnit(float delay) { _delayPerUnit = delay > 0.0f ? delay : 0.0f; }
    float getDelayPerUnit() const { return _delayPerUnit; }
    void setLoops(unsigned loops) { _loops = loops; }
    unsigned getLoops() const { return _loops; }
    // Length of one pass through the frames.
    float getDuration() const { return _delayPerUnit * static_cast<float>(_frames.size()); }

    // When set, Animate puts the sprite's original frame back when it stops.
    void setRestoreOriginalFrame(bool restore) { _restoreOriginalFrame = restore; }
    bool getRestoreOriginalFrame() const { return _restoreOriginalFrame; }

    Ptr<Animation> clone() const;

private:
    Animation() = default;

    std::vector<Ptr<SpriteFrame>> _frames;
    float _delayPerUnit = 0.0f;
    unsigned _loops = 1;
    bool _restoreOriginalFrame = false;
};

} // namespace eng
