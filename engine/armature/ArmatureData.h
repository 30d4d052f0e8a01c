#pragma once

#include "engine/base/Vec2.h"
#include "engine/base/Size.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eng {

// A bone's local values: relative to the parent bone's pivot (or the armature's centre).
struct BonePose {
    Vec2 position;
    float rotation = 0.0f; // degrees clockwise
    Vec2 scale{1.0f, 1.0f};
    float opacity = 255.0f;
    std::string frame;

    // Numbers move linearly; the frame is `a`'s until t reaches 1.
    static BonePose lerp(const BonePose& a, const BonePose& b, float t);
};

struct BoneData {
    std::string name;
    std::string parent; // "" for a root
    Vec2 anchor{0.5f, 0.5f};
    int z = 0;
    BonePose bind;
};

// A key frame: the fields it sets; the others are the bind pose's.
struct BoneKeyFrame {
    float time = 0.0f;
    std::optional<Vec2> position;
    std::optional<float> rotation;
    std::optional<Vec2> scale;
    std::optional<float> opacity;
    std::optional<std::string> frame;

    BonePose poseOver(const BonePose& bind) const;
};

struct MovementData {
    std::string name;
    float duration = 0.0f;
    bool loop = true;
    float blendTime = 0.0f;
    // Per bone name, key frames sorted by time.
    std::map<std::string, std::vector<BoneKeyFrame>> tracks;

    // The bone's pose at time t (clamped to the track), or the bind pose without a track.
    BonePose poseAt(const BoneData& bone, float t) const;
};

struct ArmatureData {
    std::string name;
    Size size;
    std::vector<std::string> atlases;
    // Parents come before their children.
    std::vector<BoneData> bones;
    std::vector<MovementData> movements;

    const BoneData* findBone(const std::string& bone) const;
    const MovementData* findMovement(const std::string& movement) const;
};

// Reads a skeleton file's JSON. Null when it is not a skeleton at all; fields of the wrong
// type keep their defaults and are noted in `problems`.
std::optional<ArmatureData> parseArmatureData(const std::string& json, const std::string& sourceName,
                                              std::vector<std::string>& problems);

} // namespace eng
