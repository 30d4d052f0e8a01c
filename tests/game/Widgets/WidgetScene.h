#pragma once

#include "Systems/LanguagePath.h"

#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ResourceFixture.h"

#include <string>

namespace widgets_test {

// A running scene, the English language folder, and pictures written on demand into the
// temporary directory, which is also a search path.
class WidgetScene : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        languagePath = "en/";
        eng::FileUtils::getInstance()->addSearchPath(writableDir().string());
        _scene = eng::Scene::create();
        director().runWithScene(_scene.get());
        step();
    }

    void TearDown() override
    {
        _scene = nullptr;
        ResourceFixture::TearDown();
    }

    eng::Scene& scene() { return *_scene; }

    // A solid picture under the language folder, e.g. picture("ui/mainUI/a.png", 10, 10).
    void picture(const std::string& path, int width, int height)
    {
        writeFile(languagePath + path, testing_support::solidPng(width, height));
    }

    // A full-screen node under everything that counts the touches reaching it.
    void addFloor()
    {
        eng::Ptr<eng::Node> floor = eng::Node::create();
        floor->setContentSize({800.0f, 480.0f});
        scene().addChild(floor.get(), -1000);
        eng::Ptr<eng::EventListenerTouchOneByOne> l = eng::EventListenerTouchOneByOne::create();
        l->setSwallowTouches(true);
        l->onTouchBegan = [this](eng::Touch*, eng::Event*) {
            ++floorTouches;
            return true;
        };
        director().getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, floor.get());
    }

    testing_support::InputDriver input;
    int floorTouches = 0;

private:
    eng::Ptr<eng::Scene> _scene;
};

} // namespace widgets_test
