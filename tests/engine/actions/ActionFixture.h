#pragma once

#include "engine/actions/ActionManager.h"
#include "engine/actions/Actions.h"
#include "engine/base/Node.h"
#include "engine/scene/Scene.h"
#include "tests/support/EngineFixture.h"

// A running scene with one node on it, ready for actions.
class ActionFixture : public testing_support::EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        scene = eng::Scene::create();
        director().runWithScene(scene);
        node = eng::Node::create();
        scene->addChild(node);
    }

    // Runs frames until the node has no actions left, at most `limit`; returns the count.
    int framesUntilIdle(eng::Node* target, int limit = 10000)
    {
        int frames = 0;
        while (target->getNumberOfRunningActions() > 0 && frames < limit) {
            step();
            ++frames;
        }
        return frames;
    }

    eng::Ptr<eng::Scene> scene;
    eng::Ptr<eng::Node> node;
};
