/*
 * Loads a skeleton and its atlas from temporary files, builds armatures from them and checks the
 * bone tree, the playback of movements and the handling of bad data. Registering a file with
 * ArmatureDataManager comes first, because Armature::create looks skeletons up by name there. Most
 * playback tests then call stage(), start a movement, advance the clock and read bone poses. The
 * manager is a singleton shared between tests, so the fixture destroys it before and after each
 * one.
 */
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/MissingResources.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/engine/ui/DocExample.h"
#include "tests/engine/ui/UiTestSupport.h"

using namespace eng;

namespace {

class ArmatureTest : public ui_test::UiFixture {
protected:
    static constexpr const char* kPath = "en/ui/boss/boss1.ExportJson";

    void SetUp() override
    {
        UiFixture::SetUp();
        // Forgets skeletons registered earlier; otherwise the test that expects create() to fail
        // before registration could find "boss1" already there.
        ArmatureDataManager::destroyInstance();
        // The firing picture is 44 high against 40 for the plain gun, so a swap of frames shows up
        // in the content size too.
        writeAtlas("en/ui/boss/boss1.plist", "boss1.png",
                   // clang-format off
                   {{"boss1_body.png", Size(100, 60)}, {"boss1_gun.png", Size(20, 40)},
                    {"boss1_gun_fire.png", Size(20, 44)}});
        // clang-format on
        writeTempFile(kPath, ui_test::formatsExample("## Skeleton"));
    }
    void TearDown() override
    {
        ArmatureDataManager::destroyInstance();
        UiFixture::TearDown();
    }

    // The example skeleton on stage at (400, 300).
    Ptr<Armature> stage()
    {
        // ASSERT macros work only in functions that return void. This one uses EXPECT and returns
        // null on failure, and the callers assert on the result.
        EXPECT_TRUE(ArmatureDataManager::getInstance()->addArmatureFileInfo(kPath));
        Ptr<Armature> armature = Armature::create("boss1");
        EXPECT_TRUE(armature);
        if (!armature) {
            return nullptr;
        }
        armature->setPosition(400, 300);
        Ptr<Scene> scene = Scene::create();
        scene->addChild(armature);
        director().runWithScene(scene);
        // This frame passes before a movement is started, so it doesn't count towards the times
        // used in the tests.
        step();
        return armature;
    }
    // Reads the animated pose, not the place on stage. The body's y is 0 in the bind pose, so the
    // value is the movement's own contribution.
    static float bodyY(const Armature& a) { return a.getBone("body")->getPose().position.y; }
    static float gunRotation(const Armature& a) { return a.getBone("gun")->getPose().rotation; }
};

TEST_F(ArmatureTest, RegisteringLoadsTheAtlasesOnceAndUnknownNamesGiveNull)
{
    EXPECT_FALSE(Armature::create("boss1"));
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    ASSERT_TRUE(manager->addArmatureFileInfo(kPath));
    EXPECT_TRUE(SpriteFrameCache::getInstance()->findSpriteFrame("boss1_gun.png"));
    // Registering the same file again succeeds and reports no problem, so callers needn't remember
    // what they have loaded.
    EXPECT_TRUE(manager->addArmatureFileInfo(kPath));
    // The streamed part is evaluated only when the check fails, that is when the list has an
    // entry, so front() is not called on an empty list.
    EXPECT_TRUE(manager->getProblems().empty()) << manager->getProblems().front();
    EXPECT_TRUE(Armature::create("boss1"));
    EXPECT_FALSE(Armature::create("boss2"));

    // JSON cut off in the middle and a file that doesn't exist end the same way: false is returned
    // and the path is noted in MissingResources.
    writeTempFile("en/ui/boss/bad.ExportJson", "{\"bones\": [");
    EXPECT_FALSE(manager->addArmatureFileInfo("en/ui/boss/bad.ExportJson"));
    EXPECT_TRUE(MissingResources::contains("en/ui/boss/bad.ExportJson"));
    EXPECT_FALSE(manager->addArmatureFileInfo("en/ui/boss/none.ExportJson"));
    EXPECT_TRUE(MissingResources::contains("en/ui/boss/none.ExportJson"));
}

TEST_F(ArmatureTest, BonesFormATreeOfSpritesPlacedFromTheCentre)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    EXPECT_EQ(armature->getContentSize(), Size(220, 140));
    Bone* body = armature->getBone("body");
    Bone* gun = armature->getBone("gun");
    ASSERT_TRUE(body && gun);
    EXPECT_EQ(gun->getParent(), body);
    // The armature is centred on (400, 300); the body sits there, the gun 40 below.
    EXPECT_EQ(body->convertToWorldSpace(Vec2()), Vec2(400, 300));
    EXPECT_EQ(gun->convertToWorldSpace(Vec2()), Vec2(400, 260));
    EXPECT_EQ(gun->getDisplay()->getContentSize(), Size(20, 40));
    // The anchor at the middle of the top edge makes the gun turn about its upper end.
    EXPECT_EQ(gun->getDisplay()->getAnchorPoint(), Vec2(0.5f, 1.0f));
    // Its picture hangs below the pivot.
    EXPECT_EQ(gun->getDisplay()->getBoundingBox().getMaxY(), 0.0f);
    EXPECT_EQ(body->getDisplay()->getContentSize(), Size(100, 60));
}

TEST_F(ArmatureTest, LoopingMovementInterpolatesAndWraps)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    ArmatureAnimation* anim = armature->getAnimation();
    anim->play("move");
    EXPECT_EQ(anim->getCurrentMovementID(), "move");
    // The body rises from 0 to 6 in the first half second, so a quarter second gives 3.
    advance(0.25f);
    EXPECT_NEAR(bodyY(*armature), 3.0f, 1e-3);
    advance(0.25f);
    EXPECT_NEAR(bodyY(*armature), 6.0f, 1e-3);
    // The total is now 1.25 s in a movement of 1 s; the time wraps to 0.25 s and gives 3 again.
    advance(0.75f);
    EXPECT_NEAR(bodyY(*armature), 3.0f, 1e-3) << "1.25 s is a quarter into the second pass";
    EXPECT_TRUE(anim->isPlaying());
}

TEST_F(ArmatureTest, OneShotMovementHoldsItsLastPoseAndReportsCompletion)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    ArmatureAnimation* anim = armature->getAnimation();
    std::vector<MovementEventType> events;
    anim->setMovementEventCallFunc([&](Armature*, MovementEventType t, const std::string&) { events.push_back(t); });
    anim->play("attack");
    // The gun turns to 15 degrees in 0.3 s, so 0.15 s gives 7.5.
    advance(0.15f);
    EXPECT_NEAR(gunRotation(*armature), 7.5f, 1e-3);
    EXPECT_EQ(armature->getBone("gun")->getDisplayFrame(), "boss1_gun.png");
    // At 0.35 s the picture has changed. Frames switch at once, with nothing in between, and the
    // display takes the new frame's size.
    advance(0.2f);
    EXPECT_EQ(armature->getBone("gun")->getDisplayFrame(), "boss1_gun_fire.png");
    EXPECT_EQ(armature->getBone("gun")->getDisplay()->getContentSize(), Size(20, 44));
    // 0.85 s is past the end. The last pose stays, and so does the movement's name, which stop()
    // would clear.
    advance(0.5f);
    EXPECT_NEAR(gunRotation(*armature), 0.0f, 1e-3);
    EXPECT_EQ(armature->getBone("gun")->getDisplayFrame(), "boss1_gun.png");
    EXPECT_TRUE(anim->isComplete());
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentMovementID(), "attack");
    // Start and Complete come once each, although frames went on after the end.
    EXPECT_EQ(events, (std::vector<MovementEventType>{MovementEventType::Start, MovementEventType::Complete}));
}

TEST_F(ArmatureTest, ANewMovementBlendsFromThePreviousPose)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    ArmatureAnimation* anim = armature->getAnimation();
    anim->play("move");
    advance(0.5f); // body at 6
    // An explicit blend of 0.2 s. "attack" leaves the body at 0, so halfway through the blend it
    // stands at 6 x 0.5 = 3, and at 0 once the blend is over.
    anim->play("attack", 0.2f);
    advance(0.1f);
    EXPECT_NEAR(bodyY(*armature), 3.0f, 1e-3) << "halfway back to the bind pose";
    advance(0.2f);
    EXPECT_NEAR(bodyY(*armature), 0.0f, 1e-3);
    // The movement's own blend time: 0.1 s from the gun at 15 degrees.
    anim->play("move");
    // Half of the 0.1 s blend has passed, so about half of the gun's 15 degrees is left.
    advance(0.05f);
    EXPECT_NEAR(gunRotation(*armature), 7.5f, 0.5f);
}

TEST_F(ArmatureTest, UnknownMovementsAndStopLeaveThePoseAlone)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    ArmatureAnimation* anim = armature->getAnimation();
    anim->play("move");
    advance(0.25f);
    // An unknown name is ignored and the current movement stays in charge; it is not stopped.
    anim->play("fly");
    EXPECT_EQ(anim->getCurrentMovementID(), "move");
    anim->stop();
    EXPECT_EQ(anim->getCurrentMovementID(), "");
    // stop() clears the name but freezes the bones where they are, with no return to the bind
    // pose.
    const float y = bodyY(*armature);
    advance(0.25f);
    EXPECT_EQ(bodyY(*armature), y);
}

TEST_F(ArmatureTest, PausingTheNodePausesTheMovement)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    armature->getAnimation()->play("move");
    advance(0.25f);
    armature->pause();
    advance(0.25f);
    EXPECT_NEAR(bodyY(*armature), 3.0f, 1e-3);
    // The paused quarter second must not count: 0.25 s before and 0.25 s after make 0.5 s, where
    // the body is at 6.
    armature->resume();
    advance(0.25f);
    EXPECT_NEAR(bodyY(*armature), 6.0f, 1e-3);
}

TEST_F(ArmatureTest, TintReachesEveryBone)
{
    Ptr<Armature> armature = stage();
    ASSERT_TRUE(armature);
    armature->setColor(Color3B(200, 90, 90));
    for (Bone* bone : armature->getBones()) {
        // The gun hangs below the body, so the tint passes through two levels but must apply once.
        // Applied twice, red would be about 200 x 200 / 255 = 157.
        EXPECT_EQ(bone->getDisplay()->getDisplayedColor(), Color3B(200, 90, 90)) << bone->getName();
    }
    armature->setColor(Color3B::white());
    EXPECT_EQ(armature->getBone("gun")->getDisplay()->getDisplayedColor(), Color3B::white());
}

TEST_F(ArmatureTest, BadBonesAndKeysAreReportedAndDefaulted)
{
    writeTempFile("odd.ExportJson", R"({"name": "odd", "size": "big", "bones": [
        {"name": "arm", "parent": "torso", "frame": "nope.png", "position": [1, 2]},
        {"name": "torso", "rotation": "x"},
        {"name": "arm"}, {"parent": "torso"}
      ], "movements": [{"name": "wave", "duration": 1, "bones": {
        "leg": [{"time": 0}], "arm": [{"time": 1, "position": [0, 10]}, {"time": 0, "position": [0, 0]}]}}]})");
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    // Bad entries don't reject the file; it loads, and each one is listed as a problem.
    ASSERT_TRUE(manager->addArmatureFileInfo("odd.ExportJson"));
    // Size, the later parent, the rotation, the repeated and nameless bones, the unknown bone.
    EXPECT_EQ(manager->getProblems().size(), 6u);
    Ptr<Armature> odd = Armature::create("odd");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->getBones().size(), 2u);
    // "arm" names a parent that comes later in the list, so it is not attached to "torso". A root
    // bone sits two levels below the armature, which is why getParent() is called twice.
    EXPECT_EQ(odd->getBone("arm")->getParent()->getParent(), odd.get()) << "made a root";
    EXPECT_TRUE(MissingResources::contains("nope.png"));
    // Keys are sorted by time.
    const MovementData* wave = manager->getArmatureData("odd")->findMovement("wave");
    ASSERT_NE(wave, nullptr);
    // The keys are given as time 1, then 0. Once sorted, 0.5 lies halfway between y 0 and 10,
    // which gives 5; the bone's own y of 2 is not added.
    EXPECT_NEAR(wave->poseAt(*manager->getArmatureData("odd")->findBone("arm"), 0.5f).position.y, 5.0f, 1e-4);
}

} // namespace
