/*
 * Checks which listeners hear a touch, in what order, and who keeps hearing it after it began.
 * Tests build overlapping boxes, attach logging listeners, feed touches through the input driver
 * and compare the log. A listener that returns true from its began handler claims the touch and
 * receives its later events; one that also swallows hides it from the listeners behind. Two
 * parameterised suites run the same steps over tables of claiming rules and of ways to make a
 * listener ineligible.
 */
#include "engine/events/HitTest.h"
#include "tests/engine/events/EventTestScene.h"

#include <algorithm>
#include <functional>
#include <string_view>

using testing::ElementsAre;
using testing_support::EventTestScene;

namespace {

using TouchDispatchTest = EventTestScene;

// Drawing order here is: behindA (child of a, z -1), a, overA (child of a, z 0), d (same z
// as a, added later), b (z 1). Touches go the other way round.
TEST_F(TouchDispatchTest, BeganVisitsFrontMostNodeFirst)
{
    eng::Node* a = addBox(scene(), "a", 100, 100, 200, 200);
    eng::Node* b = addBox(scene(), "b", 100, 100, 200, 200, 1);
    eng::Node* behindA = addBox(*a, "behindA", 0, 0, 200, 200, -1);
    eng::Node* overA = addBox(*a, "overA", 0, 0, 200, 200);
    eng::Node* d = addBox(scene(), "d", 100, 100, 200, 200);
    // Registration order must not matter.
    for (eng::Node* n : {a, behindA, d, b, overA}) {
        // Listening without swallowing lets the touch go on to all five boxes, each of which
        // covers (150, 150).
        listen(n, false);
    }

    input.touchBegan({150, 150});
    EXPECT_THAT(takeLog(), ElementsAre("b:began", "d:began", "overA:began", "a:began", "behindA:began"));
    input.touchEnded({150, 150});
    EXPECT_THAT(takeLog(), ElementsAre("b:ended", "d:ended", "overA:ended", "a:ended", "behindA:ended"));

    // A z change takes effect at the next touch, even before a frame is drawn.
    d->setLocalZOrder(2);
    a->setLocalZOrder(-1);
    input.touchBegan({150, 150}, 1);
    EXPECT_THAT(takeLog(), ElementsAre("d:began", "b:began", "overA:began", "a:began", "behindA:began"));
}

TEST_F(TouchDispatchTest, FixedPrioritiesSurroundTheSceneGraph)
{
    // This box claims the touch but does not swallow it; otherwise the listeners with positive
    // priorities would hear nothing.
    listen(addBox(scene(), "node", 0, 0, 800, 480), false);
    for (int priority : {3, -1, 1, -5, 1}) {
        auto l = eng::EventListenerTouchOneByOne::create();
        l->onTouchBegan = [this, priority](eng::Touch*, eng::Event* event) {
            // A fixed-priority listener belongs to no node, so the event has no current target
            // while it runs.
            EXPECT_EQ(event->getCurrentTarget(), nullptr);
            log.push_back(std::to_string(priority));
            // Declining the touch lets it travel on to the next listener.
            return false;
        };
        dispatcher().addEventListenerWithFixedPriority(l, priority);
    }
    input.touchBegan({10, 10});
    // Negative priorities run before the scene's nodes and positive ones after them, lowest first
    // on both sides.
    EXPECT_THAT(takeLog(), ElementsAre("-5", "-1", "node:began", "1", "1", "3"));
}

// A 100 x 100 square centred on (400, 240), turned 45 degrees: a diamond whose corners
// poke 70.7 points out along the axes; and a box inside a parent scaled by 2.
TEST_F(TouchDispatchTest, HitTestingHappensInTheNodesOwnSpace)
{
    eng::Node* diamond = addBox(scene(), "diamond", 400, 240, 100, 100);
    diamond->setAnchorPoint({0.5f, 0.5f});
    diamond->setRotation(45);
    // The parent has no size of its own, yet its child can still be hit: a parent's bounds do not
    // limit its children.
    eng::Node* parent = addBox(scene(), "parent", 100, 100, 0, 0);
    parent->setScale(2);
    eng::Node* small = addBox(*parent, "small", 10, 10, 50, 50);
    listen(diamond);
    listen(small);

    struct Case {
        eng::Vec2 point;
        std::string_view claimer;
    };
    // A point lies in the diamond when its x and y distances from the centre add up to at most
    // 70.7: (460, 240) gives 60, while (445, 285) gives 90. The small box starts at 100 + 2 * 10 =
    // 120 and is 2 * 50 = 100 wide, so it spans 120 to 220 on both axes.
    const Case cases[] = {
        {{460, 240}, "diamond"}, // inside the corner that points right
        {{400, 305}, "diamond"}, // inside the corner that points up
        {{445, 285}, ""},        // inside the unturned square, outside the diamond
        {{125, 125}, "small"},
        {{215, 215}, "small"},
        {{115, 150}, ""}, // inside the unscaled box, outside the scaled one
        {{230, 130}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.point.x << ", " << c.point.y);
        input.tap(c.point);
        const std::vector<std::string> heard = takeLog();
        // A miss is logged too, so the search is for the ended entry, which only a claimer
        // receives.
        const bool diamondHit = std::find(heard.begin(), heard.end(), "diamond:ended") != heard.end();
        const bool smallHit = std::find(heard.begin(), heard.end(), "small:ended") != heard.end();
        EXPECT_EQ(diamondHit, c.claimer == "diamond");
        EXPECT_EQ(smallHit, c.claimer == "small");
        // The standalone hit test must agree with what the dispatcher decided for the same point.
        EXPECT_EQ(eng::isPointInNode(*diamond, c.point), diamondHit);
        EXPECT_EQ(eng::isPointInNode(*small, c.point), smallHit);
    }
}

// The front box covers the back one; what the back one hears depends on whether the
// front claims and swallows.
struct ClaimCase {
    // Becomes part of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    bool frontClaims;
    bool frontSwallows;
    std::vector<std::string> expected;
};

// GoogleTest finds this through the argument's namespace and prints the case's name instead of its
// raw bytes.
void PrintTo(const ClaimCase& c, std::ostream* os) { *os << c.name; }

class ClaimTest : public EventTestScene, public testing::WithParamInterface<ClaimCase> {};

TEST_P(ClaimTest, OnlyClaimersHearTheRestOfTheTouch)
{
    const ClaimCase& c = GetParam();
    eng::Node* back = addBox(scene(), "back", 0, 0, 400, 400);
    // Starting at x = 500 the box misses the touch at (50, 50), which is how a case makes the
    // front decline. At 0 it covers the point and, being added later at the same z, lies in front.
    eng::Node* front = addBox(scene(), "front", c.frontClaims ? 0 : 500, 0, 100, 100);
    listen(back);
    listen(front, c.frontSwallows);

    input.drag({50, 50}, {60, 60}, 1);
    EXPECT_EQ(takeLog(), c.expected);
    // No touch may stay tracked after it ends, whoever claimed it.
    EXPECT_EQ(dispatcher().getActiveTouchCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ClaimTest,
    testing::Values(
        ClaimCase{"SwallowingClaimerHidesTheTouch", true, true, {"front:began", "front:moved", "front:ended"}},
        ClaimCase{"SharingClaimerLetsTheBackClaimToo",
                  true,
                  false,
                  {"front:began", "back:began", "front:moved", "back:moved", "front:ended", "back:ended"}},
        ClaimCase{"UnclaimedTouchPassesOnDespiteSwallowing",
                  false,
                  true,
                  {"front:began-miss", "back:began", "back:moved", "back:ended"}}),
    [](const testing::TestParamInfo<ClaimCase>& p) { return p.param.name; });

TEST_F(TouchDispatchTest, TouchesKeepTheirOwnClaimersAndLocations)
{
    eng::Node* left = addBox(scene(), "left", 0, 0, 400, 480);
    eng::Node* right = addBox(scene(), "right", 400, 0, 400, 480);
    listen(left);
    eng::EventListenerTouchOneByOne* r = listen(right);
    std::vector<eng::Vec2> seen;
    // Overwrites seen on each move, so the check at the end sees the second one. Its delta runs
    // from the previous location, (510, 120) to (530, 150), not from the start. This handler also
    // replaces the logging one, which is why no "right:moved" entry is expected.
    r->onTouchMoved = [&](eng::Touch* t, eng::Event* event) {
        EXPECT_EQ(event->getCurrentTarget(), right);
        EXPECT_EQ(t->getId(), 7);
        seen = {t->getStartLocation(), t->getPreviousLocation(), t->getLocation(), t->getDelta()};
    };

    input.touchBegan({100, 100}, 3);
    input.touchBegan({500, 100}, 7);
    input.touchMoved({510, 120}, 7);
    input.touchMoved({530, 150}, 7);
    input.touchMoved({120, 100}, 3);
    input.touchEnded({120, 100}, 3);
    input.touchCancelled({530, 150}, 7);
    input.touchMoved({100, 100}, 3); // already ended: nobody hears it
    // Touch 3 reaches the right box first, since that was added later, and misses it. Touch 7 is
    // swallowed there, so the left box never hears of it.
    EXPECT_THAT(takeLog(), ElementsAre("right:began-miss", "left:began", "right:began", "left:moved", "left:ended",
                                       "right:cancelled"));
    EXPECT_THAT(seen, ElementsAre(eng::Vec2(500, 100), eng::Vec2(510, 120), eng::Vec2(530, 150), eng::Vec2(20, 30)));
}

TEST_F(TouchDispatchTest, ABeganForATouchStillDownCancelsItFirst)
{
    listen(addBox(scene(), "box", 0, 0, 800, 480));
    input.touchBegan({10, 10});
    input.touchBegan({20, 20});
    input.touchEnded({20, 20});
    // The first touch is closed with a cancel before the second begins, so a claimer gets one
    // ending for each beginning.
    EXPECT_THAT(takeLog(), ElementsAre("box:began", "box:cancelled", "box:began", "box:ended"));
}

// Each case makes the front box unable to take touches, then (if it can) able again.
struct SkipCase {
    const char* name;
    std::function<void(eng::Node& front, eng::EventListener& listener)> disable;
    // May be left empty for a state that cannot be undone; the second half of the test is then
    // skipped.
    std::function<void(eng::Node& front, eng::EventListener& listener)> restore;
};

void PrintTo(const SkipCase& c, std::ostream* os) { *os << c.name; }

class SkipTest : public EventTestScene, public testing::WithParamInterface<SkipCase> {};

TEST_P(SkipTest, IneligibleListenersAreSkipped)
{
    const SkipCase& c = GetParam();
    eng::Node* back = addBox(scene(), "back", 0, 0, 800, 480);
    // Its z of 1 puts the front box over the back one. It also gives the cases an ancestor to hide
    // and a known place to put the node back.
    eng::Node* holder = addBox(scene(), "holder", 0, 0, 0, 0, 1);
    eng::Node* front = addBox(*holder, "front", 0, 0, 800, 480);
    listen(back);
    eng::EventListener* frontListener = listen(front);

    c.disable(*front, *frontListener);
    input.tap({10, 10});
    // No front entry may appear, not even a miss: an ineligible listener is not called at all.
    EXPECT_THAT(takeLog(), ElementsAre("back:began", "back:ended"));
    if (c.restore) {
        c.restore(*front, *frontListener);
        input.tap({10, 10});
        // Once restored, the front swallows the touch again and the back box hears nothing.
        EXPECT_THAT(takeLog(), ElementsAre("front:began", "front:ended"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SkipTest,
    testing::Values(
        SkipCase{"Invisible", [](eng::Node& n, eng::EventListener&) { n.setVisible(false); },
                 [](eng::Node& n, eng::EventListener&) { n.setVisible(true); }},
        SkipCase{"InvisibleAncestor", [](eng::Node& n, eng::EventListener&) { n.getParent()->setVisible(false); },
                 [](eng::Node& n, eng::EventListener&) { n.getParent()->setVisible(true); }},
        SkipCase{"ListenersPaused",
                 [](eng::Node& n, eng::EventListener&) {
                     // Pauses only the node's listeners, whereas "NodePaused" pauses the node
                     // itself and expects the same silence.
                     eng::Director::getInstance()->getEventDispatcher()->pauseEventListenersForTarget(&n);
                 },
                 [](eng::Node& n, eng::EventListener&) {
                     eng::Director::getInstance()->getEventDispatcher()->resumeEventListenersForTarget(&n);
                 }},
        SkipCase{"NodePaused", [](eng::Node& n, eng::EventListener&) { n.pause(); },
                 [](eng::Node& n, eng::EventListener&) { n.resume(); }},
        SkipCase{"Disabled", [](eng::Node&, eng::EventListener& l) { l.setEnabled(false); },
                 [](eng::Node&, eng::EventListener& l) { l.setEnabled(true); }},
        // Taken off the stage without cleanup: the listener stays and works again once back.
        SkipCase{"NotRunning", [](eng::Node& n, eng::EventListener&) { n.removeFromParentAndCleanup(false); },
                 [](eng::Node& n, eng::EventListener&) {
                     // The detached node has no parent to ask, so the holder is looked up by name
                     // in the running scene.
                     eng::Director::getInstance()->getRunningScene()->getChildByName("holder")->addChild(&n);
                 }}),
    [](const testing::TestParamInfo<SkipCase>& p) { return p.param.name; });

} // namespace
