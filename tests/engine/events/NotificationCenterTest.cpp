/*
 * Checks how the notification centre delivers posts to registered observers, including when
 * callbacks change the list or post again. Tests register callbacks that append labels to a shared
 * log, post by name and compare what was heard. The expected observer counts rely on the centre
 * being empty when a test starts.
 */
#include "engine/events/NotificationCenter.h"
#include "tests/support/EngineFixture.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class NotificationCenterTest : public testing_support::EngineFixture {
protected:
    // Looked up on each call instead of being stored, since one test destroys the instance and a
    // kept pointer would then dangle.
    eng::NotificationCenter& centre() { return *eng::NotificationCenter::getInstance(); }

    // Registers `target` under `name`, logging "label" with each call.
    void observe(eng::Ref* target, const std::string& name, const std::string& label, eng::Ref* sender = nullptr)
    {
        centre().addObserver(
            target, [this, label](eng::Ref*) { log.push_back(label); }, name, sender);
    }

    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    eng::Ref a, b, c;
    std::vector<std::string> log;
};

TEST_F(NotificationCenterTest, PostsReachObserversOfTheNameInRegistrationOrder)
{
    observe(&b, "MONEY_CHANGE_NOTIFY", "b");
    observe(&a, "MONEY_CHANGE_NOTIFY", "a");
    observe(&a, "UPDATE_DATA", "a:update");
    observe(&a, "MONEY_CHANGE_NOTIFY", "a again"); // same target and name: ignored
    eng::Ref* received = nullptr;
    centre().addObserver(
        &c, [&](eng::Ref* object) { received = object; }, "MONEY_CHANGE_NOTIFY");

    // b registered before a, so it hears first. The object given to the post is handed to the
    // callbacks, which is how received comes to be &b.
    centre().postNotification("MONEY_CHANGE_NOTIFY", &b);
    EXPECT_THAT(takeLog(), ElementsAre("b", "a"));
    EXPECT_EQ(received, &b);
    centre().postNotification("NOBODY_LISTENS");
    EXPECT_THAT(takeLog(), IsEmpty());

    centre().removeObserver(&a, "MONEY_CHANGE_NOTIFY");
    centre().postNotification("MONEY_CHANGE_NOTIFY");
    centre().postNotification("UPDATE_DATA");
    EXPECT_THAT(takeLog(), ElementsAre("b", "a:update"));

    centre().removeAllObservers(&a);
    EXPECT_FALSE(centre().hasObserver(&a, "UPDATE_DATA"));
    // Only a's registrations are gone; those of b and c for the money notification remain.
    EXPECT_EQ(centre().getObserverCount(), 2u);
}

TEST_F(NotificationCenterTest, AnObserverWithASenderHearsOnlyThatSender)
{
    observe(&a, "UPDATE_DATA", "from b only", &b);
    observe(&c, "UPDATE_DATA", "anyone");
    // The three posts give two, one and one entries. A post with no sender does not match an
    // observer that asked for a particular one.
    centre().postNotification("UPDATE_DATA", &b);
    centre().postNotification("UPDATE_DATA", &c);
    centre().postNotification("UPDATE_DATA");
    EXPECT_THAT(takeLog(), ElementsAre("from b only", "anyone", "anyone", "anyone"));
}

TEST_F(NotificationCenterTest, ObserversMayChangeTheListDuringAPost)
{
    // a removes itself and c (still waiting its turn), and adds b; b is first heard
    // on the next post.
    centre().addObserver(
        &a, [this](eng::Ref*) {
            log.push_back("a");
            centre().removeObserver(&a, "UPDATE_DATA");
            centre().removeAllObservers(&c);
            observe(&b, "UPDATE_DATA", "b");
        },
        "UPDATE_DATA");
    observe(&c, "UPDATE_DATA", "c");

    centre().postNotification("UPDATE_DATA");
    EXPECT_THAT(takeLog(), ElementsAre("a"));
    centre().postNotification("UPDATE_DATA");
    EXPECT_THAT(takeLog(), ElementsAre("b"));
    EXPECT_EQ(centre().getObserverCount(), 1u);
}

TEST_F(NotificationCenterTest, APostInsideAPostIsDeliveredAtOnce)
{
    centre().addObserver(
        &a, [this](eng::Ref*) {
            log.push_back("money");
            centre().postNotification("UPDATE_DATA");
            log.push_back("money done");
        },
        "MONEY_CHANGE_NOTIFY");
    centre().addObserver(
        &b, [this](eng::Ref*) {
            log.push_back("update");
            centre().removeAllObservers(&b);
        },
        "UPDATE_DATA");

    // The inner post is delivered before its call returns, so "update" falls between the two money
    // entries. b then drops out, and the second "UPDATE_DATA" post reaches nobody.
    centre().postNotification("MONEY_CHANGE_NOTIFY");
    centre().postNotification("UPDATE_DATA");
    EXPECT_THAT(takeLog(), ElementsAre("money", "update", "money done"));
}

TEST_F(NotificationCenterTest, DestroyingTheCentreForgetsEveryObserver)
{
    observe(&a, "UPDATE_DATA", "a");
    eng::NotificationCenter::destroyInstance();
    // This call obtains a fresh centre, which must not have inherited a's registration.
    centre().postNotification("UPDATE_DATA");
    EXPECT_THAT(takeLog(), IsEmpty());
    EXPECT_EQ(centre().getObserverCount(), 0u);
}

} // namespace
