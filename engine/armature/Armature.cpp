#include "engine/armature/Armature.h"

#include "engine/armature/ArmatureDataManager.h"

#include <unordered_map>

namespace eng {

Ptr<Armature> Armature::create(const std::string& name) { return createWithInit<Armature>(name); }

Armature::~Armature() = default;

bool Armature::init(const std::string& name)
{
    const ArmatureData* data = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (data == nullptr) {
        return false;
    }
    // A copy, so the armature outlives a later reload or destroyInstance().
    _data = *data;
    setName(name);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(_data.size);
    const Vec2 centre(_data.size.width * 0.5f, _data.size.height * 0.5f);
    // By name while building: a linear search per bone would make big skeletons slow.
    std::unordered_map<std::string, Bone*> byName;
    for (const BoneData& boneData : _data.bones) {
        Ptr<Bone> bone = Bone::create(boneData);
        const auto known = byName.find(boneData.parent);
        Node* parent = known != byName.end() ? known->second : nullptr;
        if (parent == nullptr) {
            // Roots are placed from the armature's centre: give them a holder there.
            Ptr<Node> holder = Node::create();
            holder->setPosition(centre);
            addChild(holder, boneData.z);
            parent = holder.get();
        }
        parent->addChild(bone, boneData.z);
        _bones.push_back(bone.get());
        byName.emplace(boneData.name, bone.get());
    }
    _animation = makePtr<ArmatureAnimation>(*this, _data);
    scheduleUpdate();
    return true;
}

Bone* Armature::getBone(const std::string& name) const
{
    for (Bone* bone : _bones) {
        if (bone->getName() == name) {
            return bone;
        }
    }
    return nullptr;
}

void Armature::update(float dt) { _animation->update(dt); }

} // namespace eng
