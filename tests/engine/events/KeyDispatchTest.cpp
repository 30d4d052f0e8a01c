/*
 * Sends key events through the dispatcher and checks which listeners hear them, and in what order.
 * The listeners log on release only: those on nodes go front to back, then those with a fixed
 * priority of 1. Further tests cover scenes that are off the stage and a listener that ends the
 * dispatch.
 */
#include "engine/events/EventListenerKeyboard.h"
#include "tests/engine/events/EventTestScene.h"

using testing::ElementsAre;
using testing::IsEmpty;
using testing_support::EventTestScene;

namespace {

class KeyDispatchTest : public EventTestScene {
protected:
    // A null node asks for fixed priority 1 instead of a place in the scene graph. The returned
    // pointer owns nothing; the registration keeps the listener alive once l goes out of scope.
    eng::EventListenerKeyboard* listenKeys(eng::Node* node, const std::string& name)
    {
        auto l = eng::EventListenerKeyboard::create();
        l->onKeyReleased = [this, name](eng::KeyCode key, eng::Event* event) {
            EXPECT_EQ(event->getType(), eng::Event::Type::Keyboard);
            log.push_back(name + (key == eng::KeyCode::Back ? ":back" : ":other"));
        };
        if (node != nullptr) {
            dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        } else {
            dispatcher().addEventListenerWithFixedPriority(l, 1);
        }
        return l.get();
    }
};

TEST_F(KeyDispatchTest, BackReachesEveryListenerFrontMostFirstOnRelease)
{
    eng::Node* back = addBox(scene(), "back", 0, 0, 800, 480);
    // A key has no location, so the small size of this box does not matter; its z of 1 alone puts
    // it first.
    eng::Node* front = addBox(scene(), "front", 0, 0, 10, 10, 1);
    listenKeys(nullptr, "fixed");
    listenKeys(back, "back");
    listenKeys(front, "front");

    dispatcher().dispatchKeyPressed(eng::KeyCode::Back);
    EXPECT_THAT(takeLog(), IsEmpty());
    input.pressBack();
    EXPECT_THAT(takeLog(), ElementsAre("front:back", "back:back", "fixed:back"));
    dispatcher().dispatchKeyReleased(eng::KeyCode::Enter);
    EXPECT_THAT(takeLog(), ElementsAre("front:other", "back:other", "fixed:other"));
}

TEST_F(KeyDispatchTest, ScenesOffStageHearNothing)
{
    listenKeys(addBox(scene(), "layer", 0, 0, 800, 480), "first");
    eng::Ptr<eng::Scene> dialog = eng::Scene::create();
    listenKeys(addBox(*dialog, "dialog", 0, 0, 800, 480), "dialog");

    director().pushScene(dialog.get());
    // The pushed scene has to take the stage before the key is pressed, hence the step.
    step();
    input.pressBack();
    EXPECT_THAT(takeLog(), ElementsAre("dialog:back"));

    director().popScene();
    step();
    input.pressBack();
    // The first listener was never registered again; it hears keys as soon as its scene is back.
    EXPECT_THAT(takeLog(), ElementsAre("first:back"));
}

TEST_F(KeyDispatchTest, AListenerCanStopTheKey)
{
    listenKeys(addBox(scene(), "back", 0, 0, 800, 480), "back");
    listenKeys(nullptr, "fixed");
    eng::EventListenerKeyboard* front = listenKeys(addBox(scene(), "front", 0, 0, 800, 480, 1), "front");
    // Replaces the logging callback from listenKeys. Stopping here keeps the key from back, which
    // lies behind, and from fixed, which comes after the scene graph.
    front->onKeyReleased = [this](eng::KeyCode, eng::Event* event) {
        log.push_back("front:stop");
        event->stopPropagation();
    };
    input.pressBack();
    EXPECT_THAT(takeLog(), ElementsAre("front:stop"));
}

} // namespace
