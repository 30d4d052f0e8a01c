/*
 * Turns skeleton JSON into bones and movements, and computes a bone's pose at a given time.
 * parseArmatureData reads the bones first, because each movement's key frames are checked against
 * the names accepted there. Keys store just the fields the file gives, and poseAt fills the rest
 * from the bone's bind pose before interpolating. Problems are collected as text; a few of them
 * refuse the whole skeleton, while the others skip or repair one item.
 */
#include "engine/armature/ArmatureData.h"

#include "engine/ui/LayoutFields.h"

#include <algorithm>
#include <unordered_map>

namespace eng {

BonePose BonePose::lerp(const BonePose& a, const BonePose& b, float t)
{
    BonePose p;
    p.position = a.position + (b.position - a.position) * t;
    p.rotation = a.rotation + (b.rotation - a.rotation) * t;
    p.scale = a.scale + (b.scale - a.scale) * t;
    p.opacity = a.opacity + (b.opacity - a.opacity) * t;
    p.frame = t >= 1.0f ? b.frame : a.frame;
    return p;
}

// A field the key leaves out takes the bind value, not the value of the key before it.
BonePose BoneKeyFrame::poseOver(const BonePose& bind) const
{
    BonePose p = bind;
    if (position) p.position = *position;
    if (rotation) p.rotation = *rotation;
    if (scale) p.scale = *scale;
    if (opacity) p.opacity = *opacity;
    if (frame) p.frame = *frame;
    return p;
}

// Needs the track sorted by time, which readMovement sees to. Outside the range of the keys the
// first or last key's pose is held, without extrapolating.
BonePose MovementData::poseAt(const BoneData& bone, float t) const
{
    const auto it = tracks.find(bone.name);
    // A bone the movement does not animate goes back to its bind pose.
    if (it == tracks.end() || it->second.empty()) {
        return bone.bind;
    }
    const std::vector<BoneKeyFrame>& keys = it->second;
    if (t <= keys.front().time) {
        return keys.front().poseOver(bone.bind);
    }
    if (t >= keys.back().time) {
        return keys.back().poseOver(bone.bind);
    }
    // Finds the first key later than t. The two checks above guarantee that it exists and has a
    // key before it. Among keys with equal times, the last one becomes a.
    const auto next = std::upper_bound(keys.begin(), keys.end(), t,
                                       [](float v, const BoneKeyFrame& k) { return v < k.time; });
    const BoneKeyFrame& b = *next;
    const BoneKeyFrame& a = *(next - 1);
    const float span = b.time - a.time;
    // With keys at 1 s and 3 s, t = 1.5 gives 0.25, so a rotation from 0 to 40 stands at 10.
    const float f = span > 0.0f ? (t - a.time) / span : 1.0f;
    // The frame switches at a key, so between keys it is the earlier key's.
    BonePose pose = BonePose::lerp(a.poseOver(bone.bind), b.poseOver(bone.bind), f);
    pose.frame = a.poseOver(bone.bind).frame;
    return pose;
}

const BoneData* ArmatureData::findBone(const std::string& bone) const
{
    for (const BoneData& b : bones) {
        if (b.name == bone) {
            return &b;
        }
    }
    return nullptr;
}

// The pointer refers into the movements vector, so it holds only while that vector is left
// unchanged.
const MovementData* ArmatureData::findMovement(const std::string& movement) const
{
    for (const MovementData& m : movements) {
        if (m.name == movement) {
            return &m;
        }
    }
    return nullptr;
}

namespace {

using ui::LayoutFields;

// Real skeletons chain a few bones; the bone tree is built and drawn recursively.
constexpr int kMaxBoneNesting = 64;
// Limits the nesting of the JSON document itself, separately from the bone chain.
constexpr std::size_t kMaxJsonNesting = 64;

// Absent fields stay unset rather than getting defaults, which is how poseOver can tell them from
// given ones. A negative time becomes 0.
BoneKeyFrame readKey(const LayoutFields& f)
{
    BoneKeyFrame k;
    k.time = std::max(0.0f, f.number("time").value_or(0.0f));
    k.position = f.vec2("position");
    k.rotation = f.number("rotation");
    k.scale = f.vec2("scale");
    k.opacity = f.number("opacity");
    k.frame = f.string("frame");
    return k;
}

// Missing fields get neutral values: centred anchor, no offset or rotation, full scale and opacity
// 255. An empty name is left for the caller to reject.
BoneData readBone(const LayoutFields& f)
{
    BoneData b;
    b.name = f.string("name").value_or("");
    b.parent = f.string("parent").value_or("");
    b.anchor = f.vec2("anchor").value_or(Vec2(0.5f, 0.5f));
    b.z = f.integer("z").value_or(0);
    b.bind.frame = f.string("frame").value_or("");
    b.bind.position = f.vec2("position").value_or(Vec2());
    b.bind.rotation = f.number("rotation").value_or(0.0f);
    b.bind.scale = f.vec2("scale").value_or(Vec2(1.0f, 1.0f));
    b.bind.opacity = f.number("opacity").value_or(255.0f);
    return b;
}

using BoneDepths = std::unordered_map<std::string, int>;

// Reads one movement. Here bones holds the names accepted so far by parseArmatureData, so keys for
// a skipped bone are dropped too.
MovementData readMovement(const nlohmann::json& object, const std::string& where, const BoneDepths& bones,
                          std::vector<std::string>& problems)
{
    const LayoutFields f(object, where, problems);
    MovementData m;
    m.name = f.string("name").value_or("");
    m.duration = std::max(0.0f, f.number("duration").value_or(0.0f));
    m.loop = f.boolean("loop").value_or(true);
    m.blendTime = std::max(0.0f, f.number("blendTime").value_or(0.0f));
    // A movement without key frames is still kept; its bones then rest in the bind pose.
    if (!object.contains("bones")) {
        return m;
    }
    if (!object["bones"].is_object()) {
        f.problem("field 'bones' should be an object of key-frame lists");
        return m;
    }
    for (const auto& [bone, keys] : object["bones"].items()) {
        if (!bones.contains(bone)) {
            f.problem("key frames for unknown bone '" + bone + "' ignored");
            continue;
        }
        // LayoutFields reads lists by field name, so the bare list is wrapped in an object with a
        // single field.
        const nlohmann::json holder{{"keys", keys}};
        const LayoutFields list(holder, where + "/" + bone, problems);
        // The entry is made even if no key follows; poseAt treats an empty track like a missing
        // one.
        std::vector<BoneKeyFrame>& track = m.tracks[bone];
        for (const nlohmann::json* key : list.objects("keys")) {
            track.push_back(readKey(LayoutFields(*key, where + "/" + bone, problems)));
        }
        // The file may give keys in any order, but poseAt searches by time. A stable sort keeps
        // keys with equal times in file order, so the later one wins from that time on.
        std::stable_sort(track.begin(), track.end(),
                         [](const BoneKeyFrame& a, const BoneKeyFrame& b) { return a.time < b.time; });
    }
    return m;
}

} // namespace

std::optional<ArmatureData> parseArmatureData(const std::string& json, const std::string& sourceName,
                                              std::vector<std::string>& problems)
{
    // With exceptions turned off, malformed text gives a discarded value, which the next check
    // catches.
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        problems.push_back(sourceName + ": not a skeleton (no JSON object)");
        return std::nullopt;
    }
    // Checked before any field is read, so the code below works only on documents of limited
    // depth.
    if (!LayoutFields::nestingWithin(doc, kMaxJsonNesting)) {
        problems.push_back(sourceName + ": nested too deep to be a skeleton");
        return std::nullopt;
    }
    const LayoutFields f(doc, sourceName, problems);
    ArmatureData data;
    data.name = f.string("name").value_or("");
    const Vec2 size = f.vec2("size").value_or(Vec2());
    data.size = Size(size.x, size.y);
    // A missing list is accepted silently; one of the wrong type is reported and leaves no
    // atlases.
    if (doc.contains("atlases") && doc["atlases"].is_array()) {
        for (const auto& a : doc["atlases"]) {
            if (a.is_string()) {
                data.atlases.push_back(a.get<std::string>());
            } else {
                f.problem("an atlas name is not a string; skipped");
            }
        }
    } else if (doc.contains("atlases")) {
        f.problem("field 'atlases' should be a list of names; none loaded");
    }
    // Each bone's depth below its root, by name.
    BoneDepths seen;
    for (const nlohmann::json* object : f.objects("bones")) {
        const LayoutFields bf(*object, sourceName + ": bone", problems);
        BoneData bone = readBone(bf);
        // Names key both the depth table and the movement tracks, so they must be unique; the
        // first bone with a name keeps it.
        if (bone.name.empty() || seen.contains(bone.name)) {
            bf.problem("a bone without a name or with a repeated name; skipped");
            continue;
        }
        // A parent must come first, which also rules out cycles.
        if (!bone.parent.empty() && !seen.contains(bone.parent)) {
            bf.problem("bone '" + bone.name + "' names parent '" + bone.parent + "' not given before it; made a root");
            // Cleared so that the depth below counts from 0 and Armature::init finds no parent,
            // placing the bone as a root.
            bone.parent.clear();
        }
        // A root has depth 0, its child 1, and so on. Depth 64 is still accepted, so a chain may
        // hold 65 bones; one more refuses the skeleton.
        const int depth = bone.parent.empty() ? 0 : seen[bone.parent] + 1;
        if (depth > kMaxBoneNesting) {
            problems.push_back(sourceName + ": bones chained more than " + std::to_string(kMaxBoneNesting) +
                               " deep; refused");
            return std::nullopt;
        }
        // Must come before the move below, which may empty bone.name.
        seen.emplace(bone.name, depth);
        data.bones.push_back(std::move(bone));
    }
    // Runs after the bone loop, since seen has to be complete before tracks are matched to it.
    for (const nlohmann::json* object : f.objects("movements")) {
        data.movements.push_back(readMovement(*object, sourceName + ": movement", seen, problems));
    }
    // Reached even when problems were added, so a caller has to look at that list as well as at
    // the result.
    return data;
}

} // namespace eng
