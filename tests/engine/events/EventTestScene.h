#pragma once

#include "engine/base/Node.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"
#include "tests/support/InputDriver.h"

#include <gmock/gmock.h>

#include <string>
#include <vector>

namespace testing_support {

// A running scene, a log of what listeners heard, and helpers to add boxes that claim
// the touches landing on them, hit-tested in their own space the way a game does.
class EventTestScene : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
    }

    eng::Scene& scene() { return *_scene; }
    void dropScene() { _scene = nullptr; }
    eng::EventDispatcher& dispatcher() { return *director().getEventDispatcher(); }

    // A box whose bottom-left corner sits at (x, y) of its parent.
    static eng::Node* addBox(eng::Node& parent, const std::string& name, float x, float y, float w, float h, int z = 0)
    {
        eng::Ptr<eng::Node> box = eng::Node::create();
        box->setContentSize({w, h});
        box->setPosition(x, y);
        parent.addChild(box.get(), z, name);
        return box.get();
    }

    // A listener that claims touches inside the node's content rectangle and logs every
    // event as "name:phase".
    eng::EventListenerTouchOneByOne* listen(eng::Node* node, bool swallow = true)
    {
        eng::Ptr<eng::EventListenerTouchOneByOne> l = eng::EventListenerTouchOneByOne::create();
        const std::string name = node->getName();
        l->setSwallowTouches(swallow);
        l->onTouchBegan = [this, node, name](eng::Touch* touch, eng::Event*) {
            const eng::Vec2 local = node->convertToNodeSpace(touch->getLocation());
            const bool hit = eng::Rect(eng::Vec2(), node->getContentSize()).containsPoint(local);
            log.push_back(name + ":began" + (hit ? "" : "-miss"));
            return hit;
        };
        l->onTouchMoved = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":moved"); };
        l->onTouchEnded = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":ended"); };
        l->onTouchCancelled = [this, name](eng::Touch*, eng::Event*) { log.push_back(name + ":cancelled"); };
        dispatcher().addEventListenerWithSceneGraphPriority(l, node);
        return l.get();
    }

    // The log since the last call.
    std::vector<std::string> takeLog() { return std::exchange(log, {}); }

    std::vector<std::string> log;
    InputDriver input;

private:
    eng::Ptr<eng::Scene> _scene;
};

// A node that reports its destruction.
class ProbeNode : public eng::Node {
public:
    explicit ProbeNode(bool& destroyed) : _destroyed(destroyed) {}
    ~ProbeNode() override { _destroyed = true; }

private:
    bool& _destroyed;
};

} // namespace testing_support
