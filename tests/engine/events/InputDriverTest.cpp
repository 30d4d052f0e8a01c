/*
 * Checks how the input driver finds nodes in the running scene and where its taps land. The first
 * test builds a small tree and looks nodes up by path and by name. The second taps a node through
 * its path and reads the touch's location from the listener.
 */
#include "tests/engine/events/EventTestScene.h"

using testing::ElementsAre;
using testing_support::EventTestScene;
using testing_support::InputDriver;

namespace {

using InputDriverTest = EventTestScene;

TEST_F(InputDriverTest, FindsNodesByPathAndByName)
{
    eng::Node* root = addBox(scene(), "root", 0, 0, 800, 480);
    eng::Node* panel = addBox(*root, "panel", 100, 100, 200, 100);
    eng::Node* button = addBox(*panel, "button", 10, 10, 40, 20);
    eng::Node* other = addBox(scene(), "other", 0, 0, 10, 10);
    eng::Node* deep = addBox(*other, "deep", 0, 0, 1, 1);

    struct Case {
        const char* path;
        eng::Node* expected;
    };
    // A path starts at a child of the scene and must name every level, so "panel" and
    // "root/button" find nothing. A doubled or trailing slash also fails rather than being
    // ignored.
    const Case cases[] = {
        // clang-format off
        {"root", root},           {"root/panel", panel}, {"root/panel/button", button},
        {"panel", nullptr},       {"root/button", nullptr}, {"root/panel/button/x", nullptr},
        {"", nullptr},            {"root//panel", nullptr}, {"root/", nullptr},
        // clang-format on
    };
    for (const Case& c : cases) {
        EXPECT_EQ(InputDriver::findByPath(c.path), c.expected) << c.path;
    }
    EXPECT_EQ(InputDriver::findByName("button"), button);
    EXPECT_EQ(InputDriver::findByName("deep"), deep);
    EXPECT_EQ(InputDriver::findByName("missing"), nullptr);
    // x is 100 + 10 + half of 40, and y is 100 + 10 + half of 20.
    EXPECT_EQ(InputDriver::centreOf(*button), eng::Vec2(130, 120));
}

TEST_F(InputDriverTest, TapNodeTouchesTheCentreOfTheNode)
{
    eng::Node* panel = addBox(scene(), "panel", 600, 300, 100, 100);
    eng::Node* button = addBox(*panel, "button", 0, 0, 100, 100);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setScale(0.5f);
    eng::EventListenerTouchOneByOne* l = listen(button);
    eng::Vec2 tapped;
    // Replaces the logging handler, so a successful tap leaves only the began entry.
    l->onTouchEnded = [&](eng::Touch* touch, eng::Event*) { tapped = touch->getLocation(); };

    EXPECT_TRUE(input.tapNode("panel/button"));
    // With its anchor in the middle, the button is centred on its own position, the panel's
    // corner, whatever its scale.
    EXPECT_EQ(tapped, eng::Vec2(600, 300));
    EXPECT_FALSE(input.tapNode("panel/missing"));
    EXPECT_THAT(takeLog(), ElementsAre("button:began"));
}

} // namespace
