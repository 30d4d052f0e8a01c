/*
 * Exercises the mask that darkens the screen behind popups and takes the touches meant for what
 * lies below. Views form a stack: the top one stands just in front of the mask, covered ones go
 * behind it, and the mask opens again when the last is popped. Guide pictures share the same touch
 * blocking but are dismissed by a tap and then run a callback. Most checks tap a corner and look
 * whether a floor under the mask counted it, so blocking is judged apart from opacity.
 */
#include "Widgets/MaskLayer.h"

#include "engine/platform/MissingResources.h"
#include "tests/game/Widgets/WidgetScene.h"

#include <string>
#include <vector>

namespace {

using widgets_test::WidgetScene;

// Views are expected at one above this when on top and at one below when covered.
constexpr int kMaskZ = 100;

class MaskLayerTest : public WidgetScene {
protected:
    void SetUp() override
    {
        WidgetScene::SetUp();
        picture("ui/mainUI/ui_guide_mask.png", 40, 24);
        picture("ui/payUI/ui_upgrade_mask.png", 40, 24);
        addFloor();
        mask = MaskLayer::create();
        ASSERT_TRUE(mask);
        scene().addChild(mask.get(), kMaskZ);
        step();
    }

    // A popup added to the scene the way screens add theirs; held, so it can be checked after its pop.
    eng::Ptr<eng::Node> addView(const std::string& name)
    {
        eng::Ptr<eng::Node> view = eng::Node::create();
        view->setName(name);
        scene().addChild(view.get(), 101);
        return view;
    }

    // Whether a tap in an empty corner of the screen reaches what lies under the mask.
    bool tapReachesFloor()
    {
        // Compares with the count before the tap, so earlier touches do not matter. The tap is a
        // real one: it adds to floorTouches when it gets through and can dismiss a battle guide.
        const int before = floorTouches;
        input.tap({790.0f, 470.0f});
        return floorTouches > before;
    }

    eng::Ptr<MaskLayer> mask;
};

TEST_F(MaskLayerTest, StartsTransparentAndOpen)
{
    // Fully transparent is not enough, since an invisible mask could still swallow touches; the
    // listener and the tap are checked too.
    EXPECT_EQ(mask->getOpacity(), 0);
    EXPECT_EQ(mask->getColor(), eng::Color3B(0, 0, 0));
    EXPECT_FALSE(mask->hasTouchListener());
    EXPECT_TRUE(tapReachesFloor());
}

TEST_F(MaskLayerTest, StackOfTwoViews)
{
    eng::Ptr<eng::Node> first = addView("first");
    eng::Ptr<eng::Node> second = addView("second");

    mask->pushView(first);
    EXPECT_EQ(first->getLocalZOrder(), kMaskZ + 1);
    advance(0.2f);
    EXPECT_EQ(mask->getOpacity(), MaskLayer::kMaskOpacity);
    EXPECT_FALSE(tapReachesFloor());

    // The first view drops from 101 to 99, behind the mask, and so is darkened and blocked without
    // leaving the scene.
    mask->pushView(second);
    EXPECT_EQ(first->getLocalZOrder(), kMaskZ - 1);
    EXPECT_EQ(second->getLocalZOrder(), kMaskZ + 1);

    mask->popView(second);
    EXPECT_EQ(second->getParent(), nullptr);
    EXPECT_EQ(first->getLocalZOrder(), kMaskZ + 1);
    // Long enough for a fade to finish, so a pop that wrongly began hiding with a view still open
    // would show here.
    advance(0.3f);
    EXPECT_EQ(mask->getOpacity(), MaskLayer::kMaskOpacity);
    EXPECT_FALSE(tapReachesFloor());

    mask->popView(first);
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_TRUE(mask->getViews().empty());
    // Touches pass as soon as the last view is popped, while the darkening is still fading. After
    // 0.1 s the opacity lies between the two ends, and after 0.2 s it is zero.
    EXPECT_TRUE(tapReachesFloor());
    advance(0.1f);
    EXPECT_GT(mask->getOpacity(), 0);
    EXPECT_LT(mask->getOpacity(), MaskLayer::kMaskOpacity);
    advance(0.1f);
    EXPECT_EQ(mask->getOpacity(), 0);
}

TEST_F(MaskLayerTest, StackHoldsItsViews)
{
    eng::Ptr<eng::Node> view = eng::Node::create();
    mask->pushView(view.get());
    // One reference is this test's pointer and the other the stack's.
    EXPECT_EQ(view->getReferenceCount(), 2u);
    // A view nobody else holds any more, not even a parent, is popped safely.
    eng::Node* raw = view.get();
    // Now the stack alone keeps the view alive, so the raw pointer is valid up to the pop and must
    // not be used after it.
    view = nullptr;
    mask->popView(raw);
    EXPECT_TRUE(mask->getViews().empty());
}

TEST_F(MaskLayerTest, PoppingAViewThatIsNotOnTopKeepsTheStack)
{
    eng::Ptr<eng::Node> first = addView("first");
    eng::Ptr<eng::Node> second = addView("second");
    mask->pushView(first);
    mask->pushView(second);
    second->setLocalZOrder(5); // something moved it; the pop puts the top back in front

    // A request for a covered view removes nothing, neither from the stack nor from the scene. It
    // still restores the top view, from 5 back to 101.
    mask->popView(first);
    EXPECT_EQ(mask->getViews().size(), 2u);
    EXPECT_EQ(first->getParent(), &scene());
    EXPECT_EQ(second->getLocalZOrder(), kMaskZ + 1);
    EXPECT_FALSE(tapReachesFloor());
}

TEST_F(MaskLayerTest, PopOnAnEmptyStackOnlyHides)
{
    mask->showMask(false);
    eng::Ptr<eng::Node> stray = addView("stray");
    // The view was never pushed, so it keeps its parent, but the mask shown by hand is taken away.
    mask->popView(stray);
    EXPECT_EQ(stray->getParent(), &scene());
    EXPECT_TRUE(tapReachesFloor());
    advance(0.2f);
    EXPECT_EQ(mask->getOpacity(), 0);
}

TEST_F(MaskLayerTest, ShowAndHideAtOnceOrFaded)
{
    mask->showMask(false);
    EXPECT_EQ(mask->getOpacity(), MaskLayer::kMaskOpacity);
    mask->hideMask(false);
    EXPECT_EQ(mask->getOpacity(), 0);
    // A show in the middle of a hiding fade wins over it.
    mask->showMask(false);
    mask->hideMask(true);
    advance(0.1f);
    mask->showMask(false);
    // If the interrupted fade were still running, it would pull the opacity down during this time.
    advance(0.3f);
    EXPECT_EQ(mask->getOpacity(), MaskLayer::kMaskOpacity);
    mask->showMask(true); // a second show adds no second listener
    mask->hideMask(true);
    EXPECT_FALSE(mask->hasTouchListener());
    EXPECT_TRUE(tapReachesFloor());
}

TEST_F(MaskLayerTest, PopAllClearsTheLayerAndForgetsTheGuide)
{
    eng::Ptr<eng::Node> onLayer = eng::Node::create();
    // This view is a child of the mask itself and not of the scene. With the guide picture that
    // makes two children, and popping everything must clear both.
    mask->addChild(onLayer.get(), 101);
    mask->pushView(onLayer.get());
    int done = 0;
    mask->showUpgradeGuide([&done] { ++done; });
    EXPECT_EQ(mask->getChildrenCount(), 2u);

    mask->popAllViews();
    EXPECT_TRUE(mask->getViews().empty());
    EXPECT_EQ(mask->getChildrenCount(), 0u);
    EXPECT_EQ(onLayer->getReferenceCount(), 1u);
    EXPECT_EQ(mask->getGuidePicture(), nullptr);
    EXPECT_FALSE(mask->isUpgradeGuideActive());
    EXPECT_TRUE(tapReachesFloor());
    // The guide was dropped and not dismissed, so its callback must not run.
    EXPECT_EQ(done, 0);
    // The same guide can be shown again afterwards.
    mask->showUpgradeGuide([&done] { ++done; });
    input.tap({100.0f, 50.0f});
    EXPECT_EQ(done, 1);
}

TEST_F(MaskLayerTest, BattleGuideGoesWithAnyTouchAndSwallowsIt)
{
    int done = 0;
    mask->showGuide([&done] { ++done; });
    ASSERT_NE(mask->getGuidePicture(), nullptr);
    EXPECT_EQ(mask->getGuidePicture()->getPosition(), eng::Vec2(400.0f, 240.0f));
    EXPECT_EQ(mask->getGuidePicture()->getParent(), mask.get());
    EXPECT_EQ(mask->getOpacity(), 0);          // the picture is the darkening; the layer stays clear
    // Adding 100 makes a wrongly accepted second guide visible: the tap below would then not leave
    // the count at 1.
    mask->showGuide([&done] { done += 100; }); // ignored while the first shows

    input.tap({790.0f, 470.0f});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(floorTouches, 0);
    EXPECT_EQ(mask->getGuidePicture(), nullptr);
    EXPECT_FALSE(mask->isGuideActive());
    EXPECT_TRUE(tapReachesFloor());
    // The probing tap comes after the guide has gone and must not run the callback again.
    EXPECT_EQ(done, 1);
}

TEST_F(MaskLayerTest, UpgradeGuideGoesOnlyWithATapInItsCorner)
{
    struct Case {
        eng::Vec2 tap;
        bool dismisses;
    };
    // The corner is 200 by 100 px from the origin and includes its edges: (0, 0) and (200, 100)
    // dismiss, while x = 201 or y = 101 does not.
    const std::vector<Case> cases = {
        // clang-format off
        {{300.0f, 300.0f}, false}, {{201.0f, 50.0f}, false}, {{100.0f, 101.0f}, false},
        {{100.0f, 50.0f}, true},   {{0.0f, 0.0f}, true},     {{200.0f, 100.0f}, true},
        // clang-format on
    };
    for (const Case& c : cases) {
        int done = 0;
        mask->showUpgradeGuide([&done] { ++done; });
        EXPECT_EQ(mask->getTapRect(), eng::Rect(0.0f, 0.0f, 200.0f, 100.0f));
        input.tap(c.tap);
        EXPECT_EQ(done, c.dismisses ? 1 : 0) << c.tap.x << "," << c.tap.y;
        EXPECT_EQ(mask->getGuidePicture() == nullptr, c.dismisses);
        // A tap outside the corner is swallowed too, though it leaves the guide up.
        EXPECT_EQ(floorTouches, 0);
        // Dismisses a guide that is still showing, so that each case ends the same way and the
        // next can show its own.
        if (!c.dismisses) {
            input.tap({100.0f, 50.0f});
            EXPECT_EQ(done, 1);
        }
        input.tap({100.0f, 50.0f}); // the guide is gone: the next tap goes through
        EXPECT_EQ(done, 1);
        EXPECT_EQ(floorTouches, 1);
        // The counter lasts for the whole test, while the checks above expect each case to start
        // from zero.
        floorTouches = 0;
    }
}

TEST_F(MaskLayerTest, OneGuidePictureAtATime)
{
    int battle = 0;
    int upgrade = 0;
    mask->showUpgradeGuide([&upgrade] { ++upgrade; });
    mask->showGuide([&battle] { ++battle; });
    // The guide already showing wins, whichever kind the second one is, so the battle callback is
    // never stored and never runs.
    EXPECT_FALSE(mask->isGuideActive());
    EXPECT_EQ(mask->getChildrenCount(), 1u);
    input.tap({100.0f, 50.0f});
    EXPECT_EQ(upgrade, 1);
    EXPECT_EQ(battle, 0);
}

TEST_F(MaskLayerTest, GuideCallbackCanShowTheNextGuide)
{
    std::vector<std::string> steps;
    mask->showGuide([this, &steps] {
        steps.emplace_back("battle");
        // Works only if the first guide is cleared before its callback runs; otherwise this call
        // would be ignored as a second guide.
        mask->showUpgradeGuide([&steps] { steps.emplace_back("upgrade"); });
    });
    // Outside the upgrade guide's corner, so this tap could not dismiss the new guide as well. The
    // probe below lies outside it too.
    input.tap({500.0f, 400.0f});
    EXPECT_TRUE(mask->isUpgradeGuideActive());
    EXPECT_FALSE(tapReachesFloor());
    input.tap({50.0f, 50.0f});
    EXPECT_EQ(steps, (std::vector<std::string>{"battle", "upgrade"}));
    EXPECT_TRUE(tapReachesFloor());
}

TEST_F(MaskLayerTest, GuideAndOpenPopupsKeepEachOtherModal)
{
    // Dismissing a guide over an open dialog keeps the dialog modal.
    eng::Ptr<eng::Node> dialog = addView("dialog");
    mask->pushView(dialog);
    int done = 0;
    mask->showGuide([&done] { ++done; });
    input.tap({400.0f, 240.0f});
    EXPECT_EQ(done, 1);
    EXPECT_FALSE(tapReachesFloor());
    mask->popView(dialog);
    EXPECT_TRUE(tapReachesFloor());

    // Closing the last dialog under a guide keeps the guide dismissable.
    dialog = addView("dialog2");
    mask->pushView(dialog);
    mask->showGuide([&done] { ++done; });
    mask->popView(dialog);
    // Here the probe is also the dismissing tap: the guide swallows it and runs its callback,
    // raising the count from 1 to 2. The next probe then gets through.
    EXPECT_FALSE(tapReachesFloor());
    EXPECT_EQ(done, 2);
    EXPECT_TRUE(tapReachesFloor());
}

TEST_F(MaskLayerTest, MissingGuidePictureStillTakesTheTap)
{
    // Changed after the mask was built, so the path is put together when the guide is shown. With
    // no picture file the guide must still become active, or its callback could never be reached.
    languagePath = "missing/";
    int done = 0;
    mask->showGuide([&done] { ++done; });
    EXPECT_TRUE(eng::MissingResources::contains("missing/ui/mainUI/ui_guide_mask.png"));
    EXPECT_TRUE(mask->isGuideActive());
    input.tap({10.0f, 10.0f});
    EXPECT_EQ(done, 1);
    EXPECT_EQ(floorTouches, 0);
}

} // namespace
