#pragma once

#include "engine/armature/ArmatureData.h"
#include "engine/base/Node.h"
#include "engine/sprites/Sprite.h"

namespace eng {

// One bone: a pivot node placed by its pose, showing a sprite of its current frame; child
// bones hang from the pivot.
class Bone : public Node {
public:
    static Ptr<Bone> create(const BoneData& data);
    using Node::init;
    bool init(const BoneData& data);

    const BoneData& getBoneData() const { return _data; }
    const BonePose& getPose() const { return _pose; }
    void setPose(const BonePose& pose);
    // The sprite that draws the bone (empty while its frame is missing).
    Sprite* getDisplay() const { return _display.get(); }
    const std::string& getDisplayFrame() const { return _pose.frame; }

private:
    void showFrame(const std::string& frame);

    BoneData _data;
    BonePose _pose;
    std::string _shownFrame;
    Ptr<Sprite> _display;
};

} // namespace eng
