/*
 * Shared helpers for tests that watch the life cycle of nodes. Logged wraps a node or scene class
 * and writes a line to a log owned by the test before it passes each life-cycle call on, while
 * CountingAction counts its updates. The two filters at the end cut a log down to the part a test
 * cares about.
 */
#pragma once

#include "engine/actions/Action.h"
#include "engine/base/Node.h"
#include "engine/scene/Scene.h"

#include <functional>
#include <string>
#include <vector>

namespace test_nodes {

using Log = std::vector<std::string>;

// A node (or scene) that writes "name:event" for every life-cycle call and draw, and
// can run a hook from inside onEnter and onExit.
template <typename Base>
class Logged : public Base {
public:
    static eng::Ptr<Logged> make(const std::string& name, Log* log)
    {
        // The log is attached after creation and naming, so nothing is written before the node has
        // its name.
        eng::Ptr<Logged> n = eng::createWithInit<Logged>();
        n->setName(name);
        n->log = log;
        return n;
    }

    void onEnter() override
    {
        write("enter");
        Base::onEnter();
        // Runs after the base class has entered, so a hook that changes the tree works on a node
        // that has finished its own onEnter.
        if (enterHook) {
            enterHook(*this);
        }
    }
    void onEnterTransitionDidFinish() override
    {
        write("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override
    {
        write("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override
    {
        write("exit");
        Base::onExit();
        if (exitHook) {
            exitHook(*this);
        }
    }
    void cleanup() override
    {
        write("cleanup");
        Base::cleanup();
    }
    // Keeps the transform of the latest draw for tests to inspect and does not call the base
    // class, so nothing is rendered.
    void draw(eng::Renderer&, const eng::AffineTransform& world) override
    {
        write("draw");
        drawnWith = world;
    }

    // Not owned, and must outlive the node. Null turns logging off.
    Log* log = nullptr;
    std::function<void(Logged&)> enterHook;
    std::function<void(Logged&)> exitHook;
    eng::AffineTransform drawnWith;

private:
    void write(const char* what)
    {
        if (log != nullptr) {
            // The base is a template parameter, so its members are found only through this->.
            log->push_back(this->getName() + ":" + what);
        }
    }
};

using LogNode = Logged<eng::Node>;
using LogScene = Logged<eng::Scene>;

// Counts its steps; runs for `duration` seconds.
class CountingAction : public eng::ActionInterval {
public:
    static eng::Ptr<CountingAction> create(float duration, int* steps)
    {
        eng::Ptr<CountingAction> a(new CountingAction());
        a->initWithDuration(duration);
        a->_steps = steps;
        return a;
    }
    // The clone shares the counter, so steps of the original and its copies add up in one number.
    eng::Ptr<eng::Action> clone() const override { return create(_duration, _steps); }
    void update(float) override { ++*_steps; }

private:
    int* _steps = nullptr;
};

// Entries of `log` that start with `prefix`, in order.
inline Log only(const Log& log, const std::string& prefix)
{
    Log out;
    for (const std::string& s : log) {
        // Matches at position 0 alone. The prefix "a" would also let "ab:draw" through, so add the
        // colon to pick out one name.
        if (s.rfind(prefix, 0) == 0) {
            out.push_back(s);
        }
    }
    return out;
}

// The same without the draw entries.
inline Log lifeOnly(const Log& log)
{
    Log out;
    for (const std::string& s : log) {
        if (!s.ends_with(":draw")) {
            out.push_back(s);
        }
    }
    return out;
}

} // namespace test_nodes
