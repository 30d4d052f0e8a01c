/*
 * Drives the joystick with simulated touches and checks where it puts the scope and how far its
 * lever tilts. The joystick reaches the scope through a finder function set on the class, so the
 * scope can be missing and can be swapped between drags. A touch has to begin on the base plate to
 * be taken; after that the finger may go anywhere, and its offset from the base point decides both
 * results.
 */
#include "Widgets/Joystick.h"

#include "tests/game/Widgets/WidgetScene.h"

#include <vector>

namespace {

using widgets_test::WidgetScene;

// Inside the base plate, which stands 100 px wide and tall on (650, 5).
constexpr eng::Vec2 kOnPlate{650.0f, 30.0f};
// Differs from each position expected after a drag, so a scope still standing here was not moved.
constexpr eng::Vec2 kScopeStart{200.0f, 200.0f};

class JoystickTest : public WidgetScene {
protected:
    // The pictures come first because their sizes shape the widget: the 100 by 100 plate is also
    // the area where a touch may begin. The floor goes in beneath the joystick and counts the
    // touches that get through.
    void SetUp() override
    {
        WidgetScene::SetUp();
        picture("ui/mainUI/ui_control_bg.png", 100, 100);
        picture("ui/mainUI/ui_control_point.png", 30, 80);
        scope = eng::Node::create();
        scope->setPosition(kScopeStart);
        scene().addChild(scope.get());
        Joystick::setScopeFinder([this] { return scope.get(); });
        addFloor();
        stick = Joystick::create();
        ASSERT_TRUE(stick);
        scene().addChild(stick.get(), 11);
        step();
    }

    void TearDown() override
    {
        // The finder is static and captures this fixture, so it must be cleared before the fixture
        // and its scope are destroyed.
        Joystick::setScopeFinder({});
        WidgetScene::TearDown();
    }

    eng::Ptr<eng::Node> scope;
    eng::Ptr<Joystick> stick;
};

TEST_F(JoystickTest, LeverAndPlateInTheLowerRightCorner)
{
    const eng::ui::ImageView& plate = *stick->getBackground();
    const eng::ui::ImageView& lever = *stick->getHandle();
    EXPECT_EQ(stick->getBasePoint(), eng::Vec2(650.0f, 5.0f));
    EXPECT_EQ(plate.getPosition(), eng::Vec2(650.0f, 5.0f));
    EXPECT_EQ(plate.getAnchorPoint(), eng::Vec2(0.5f, 0.0f));
    EXPECT_EQ(plate.getOpacity(), 200);
    EXPECT_EQ(plate.getTextureFile(), "en/ui/mainUI/ui_control_bg.png");
    // The lever stands 10 px above the base point, yet drags are measured from the base point
    // (650, 5) itself.
    EXPECT_EQ(lever.getPosition(), eng::Vec2(650.0f, 15.0f));
    EXPECT_EQ(lever.getAnchorPoint(), eng::Vec2(0.5f, 0.1f));
    EXPECT_EQ(lever.getOpacity(), 200);
    EXPECT_EQ(lever.getTextureFile(), "en/ui/mainUI/ui_control_point.png");
    EXPECT_EQ(lever.getRotation(), 0.0f);
}

TEST_F(JoystickTest, FingerPlacesTheScope)
{
    struct Case {
        eng::Vec2 finger;
        eng::Vec2 scope;
        float tilt;
    };
    // The scope is at 400 + 3 * dx and 3 * dy, kept within 60 to 760 and 64 to 400. For (660, 10)
    // the offset is (10, 5), giving (430, 15), and y is raised to 64. The tilt uses the offset
    // before any limit: atan(10 / 5) = 63.435 degrees. For (700, -50) it is atan(50 / 1) = 88.854.
    const std::vector<Case> cases = {
        {{650.0f, 105.0f}, {400.0f, 300.0f}, 0.0f},    // straight up, upright lever
        {{750.0f, 5.0f}, {700.0f, 64.0f}, 90.0f},      // level right: y clamped, lever fully right
        {{550.0f, 5.0f}, {100.0f, 64.0f}, -90.0f},     // level left
        {{700.0f, -50.0f}, {550.0f, 64.0f}, 88.854f},  // below the base counts as 1 px up
        {{660.0f, 10.0f}, {430.0f, 64.0f}, 63.435f},   // a small drag near the base
        {{2000.0f, 2000.0f}, {760.0f, 400.0f}, 34.0f}, // far away: the corners of the area
        {{-900.0f, 900.0f}, {60.0f, 400.0f}, -60.0f},
    };
    for (const Case& c : cases) {
        input.drag(kOnPlate, c.finger);
        EXPECT_NEAR(scope->getPositionX(), c.scope.x, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(scope->getPositionY(), c.scope.y, 1e-3f) << c.finger.x << "," << c.finger.y;
        EXPECT_NEAR(stick->getHandle()->getRotation(), c.tilt, 0.5f) << c.finger.x << "," << c.finger.y;
    }
    EXPECT_EQ(floorTouches, 0);
}

TEST_F(JoystickTest, LiftingTheFingerLeavesEverythingInPlace)
{
    input.touchBegan(kOnPlate);
    input.touchMoved({700.0f, 55.0f});
    const eng::Vec2 placed = scope->getPosition();
    const float tilt = stick->getHandle()->getRotation();
    // The offset (50, 50) times 3 gives (400 + 150, 150), inside the limits, so nothing is
    // clamped.
    EXPECT_EQ(placed, eng::Vec2(550.0f, 150.0f));
    input.touchEnded({700.0f, 55.0f});
    step(10);
    EXPECT_EQ(scope->getPosition(), placed);
    EXPECT_EQ(stick->getHandle()->getRotation(), tilt);
}

TEST_F(JoystickTest, TouchesOffThePlatePassThrough)
{
    // The plate covers x from 600 to 700 and y from 5 to 105. The last two points miss it by 5 px,
    // on the left and above. All three drags end on the plate, which must not make the joystick
    // adopt them.
    for (const eng::Vec2 start : {eng::Vec2(400.0f, 240.0f), eng::Vec2(595.0f, 30.0f), eng::Vec2(650.0f, 110.0f)}) {
        input.drag(start, {650.0f, 105.0f});
        EXPECT_EQ(scope->getPosition(), kScopeStart) << start.x << "," << start.y;
    }
    EXPECT_EQ(floorTouches, 3);
    EXPECT_EQ(stick->getHandle()->getRotation(), 0.0f);
}

TEST_F(JoystickTest, WithoutATankOnlyTheLeverMoves)
{
    // Two ways to have no scope: a finder that returns null, and below no finder at all. The
    // second drag asks for another angle, so the lever has to move again to pass.
    Joystick::setScopeFinder([]() -> eng::Node* { return nullptr; });
    input.drag(kOnPlate, {750.0f, 5.0f});
    EXPECT_NEAR(stick->getHandle()->getRotation(), 90.0f, 1e-4f);
    Joystick::setScopeFinder({});
    input.drag(kOnPlate, {650.0f, 105.0f});
    EXPECT_NEAR(stick->getHandle()->getRotation(), 0.0f, 1e-4f);
    EXPECT_EQ(scope->getPosition(), kScopeStart);
}

} // namespace
