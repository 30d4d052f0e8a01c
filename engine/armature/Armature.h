#pragma once

#include "engine/armature/ArmatureAnimation.h"
#include "engine/armature/ArmatureData.h"
#include "engine/armature/Bone.h"
#include "engine/base/Node.h"

#include <string>
#include <vector>

namespace eng {

// A skeleton registered with ArmatureDataManager, built as a tree of bones. Its content size
// comes from the skeleton file and root bones are placed from its centre. It advances its
// animation on the per-frame update, so it pauses with its node. Colour and opacity cascade
// to every bone.
class Armature : public Node {
public:
    // Null when no skeleton of that name is registered.
    static Ptr<Armature> create(const std::string& name);
    using Node::init;
    bool init(const std::string& name);
    ~Armature() override;

    ArmatureAnimation* getAnimation() const { return _animation.get(); }
    const ArmatureData& getArmatureData() const { return _data; }
    Bone* getBone(const std::string& name) const;
    // In the skeleton file's order (parents first).
    const std::vector<Bone*>& getBones() const { return _bones; }

    void update(float dt) override;

private:
    ArmatureData _data;
    std::vector<Bone*> _bones;
    Ptr<ArmatureAnimation> _animation;
};

} // namespace eng
