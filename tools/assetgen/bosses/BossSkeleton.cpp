/*
 * Builds the JSON text that describes a boss as five bones and two movements. The picture sizes
 * fix where wings, gun and core rest on the body, and the boss number sets how far it bobs. Rest
 * positions are computed once and reused in the movement keys, so bones and animation stay in
 * step. Nothing is kept between calls.
 */
#include "bosses/BossSkeleton.h"

#include <nlohmann/json.hpp>

namespace assetgen {

namespace {

using Json = nlohmann::ordered_json;

// An empty parent marks the root, here only the body. Position is relative to the parent, and a
// higher z lies further in front: gun -2, wings -1, body 1, core 2.
Json bone(const std::string& name, const std::string& parent, const std::string& frame, double x, double y, int z)
{
    return Json{{"name", name}, {"parent", parent}, {"frame", frame}, {"position", {x, y}}, {"z", z}};
}

Json key(double time, double x, double y) { return Json{{"time", time}, {"position", {x, y}}}; }
Json turn(double time, double degrees) { return Json{{"time", time}, {"rotation", degrees}}; }

} // namespace

std::string BossSkeleton::json(const std::string& name, int index, const Sizes& s)
{
    // Half the body plus half a wing, less 16 so that the wing tucks behind the body. Boss 1 gets
    // 75 + 41 - 16 = 100.
    const double wingX = s.bodyW * 0.5 + s.wingW * 0.5 - 16;
    // Negative is down: boss 1 gets -24.5 - 15 = -39.5, which leaves the top of the gun behind the
    // body.
    const double gunY = -s.bodyH * 0.35 - s.gunH * 0.25;
    Json bones = Json::array();
    bones.push_back(bone("body", "", name + "_body.png", 0, 0, 1));
    bones.push_back(bone("wing_l", "body", name + "_wing_l.png", -wingX, 0, -1));
    bones.push_back(bone("wing_r", "body", name + "_wing_r.png", wingX, 0, -1));
    Json gun = bone("gun", "body", name + "_gun.png", 0, gunY, -2);
    // The gun alone has an anchor entry; the other bones leave the field out.
    gun["anchor"] = {0.5, 0.8};
    bones.push_back(gun);
    bones.push_back(bone("core", "body", name + "_core.png", 0, -s.bodyH * 0.12, 2));

    // "move": a slow hover with the wings rocking; faster bosses bob harder.
    const double bob = 4 + index;
    const double move = 1.2;
    Json moveBones;
    // The last key repeats the first in each track, so the looping movement restarts without a
    // jump. The bob is 5 units for boss 1 and 10 for boss 6.
    moveBones["body"] = {key(0, 0, 0), key(move / 2, 0, bob), key(move, 0, 0)};
    moveBones["wing_l"] = {turn(0, 0), turn(move / 2, -4), turn(move, 0)};
    // The opposite sign to the left wing makes the two rock as mirror images.
    moveBones["wing_r"] = {turn(0, 0), turn(move / 2, 4), turn(move, 0)};
    moveBones["core"] = {Json{{"time", 0}, {"scale", {1.0, 1.0}}}, Json{{"time", move / 2}, {"scale", {1.2, 1.2}}},
                         Json{{"time", move}, {"scale", {1.0, 1.0}}}};

    // "attack": the gun swings down and kicks, the core flares.
    const double attack = 0.6;
    Json attackBones;
    // The keys hold the gun's full position, not an offset, so each includes gunY. A plain 0 would
    // pull the gun up to the middle of the body.
    attackBones["gun"] = {key(0, 0, gunY), key(0.15, 0, gunY - 10), key(0.3, 0, gunY + 4), key(attack, 0, gunY)};
    attackBones["core"] = {Json{{"time", 0}, {"scale", {1.0, 1.0}}}, Json{{"time", 0.2}, {"scale", {1.5, 1.5}}},
                           Json{{"time", attack}, {"scale", {1.0, 1.0}}}};
    attackBones["body"] = {key(0, 0, 0), key(0.15, 0, 4), key(attack, 0, 0)};

    Json doc;
    doc["version"] = 1;
    doc["name"] = name;
    doc["atlases"] = {name + ".plist"};
    // The 32 takes off both wing overlaps of 16. Boss 1 measures 150 + 164 - 32 = 282 by 70 + 60 =
    // 130.
    doc["size"] = {s.bodyW + 2 * s.wingW - 32, s.bodyH + s.gunH};
    doc["bones"] = bones;
    doc["movements"] = {
        Json{{"name", "move"}, {"duration", move}, {"loop", true}, {"blendTime", 0.1}, {"bones", moveBones}},
        Json{{"name", "attack"}, {"duration", attack}, {"loop", false}, {"blendTime", 0.1}, {"bones", attackBones}},
    };
    // The ordered JSON type keeps keys as inserted, so the same input gives the same text.
    return doc.dump(1) + "\n";
}

} // namespace assetgen
