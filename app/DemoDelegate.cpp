/*
 * Shows a small animated scene with three moving squares over a backdrop. At launch the delegate
 * sets the frame interval, puts a DemoLayer into a scene and runs it; the layer then derives each
 * pose from the time it has summed up. The two background callbacks pause and resume animation and
 * music as a pair.
 */
#include "app/DemoDelegate.h"

#include "app/DesktopHost.h"
#include "engine/app/HostCalls.h"
#include "engine/audio/AudioEngine.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <cmath>

namespace app {

namespace {

eng::Ptr<eng::LayerColor> square(const eng::Color4B& colour, float side, const eng::Vec2& centre)
{
    eng::Ptr<eng::LayerColor> layer = eng::LayerColor::create(colour, side, side);
    layer->setIgnoreAnchorPointForPosition(false);
    // With the anchor in the middle, the position names the square's centre, and turning or
    // scaling leaves that point in place.
    layer->setAnchorPoint({0.5f, 0.5f});
    layer->setPosition(centre);
    return layer;
}

} // namespace

eng::Ptr<DemoLayer> DemoLayer::create()
{
    return eng::createWithInit<DemoLayer>();
}

bool DemoLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    addChild(eng::LayerColor::create({30, 50, 110, 255}), -2);
    eng::Ptr<eng::LayerColor> ground = eng::LayerColor::create({70, 120, 50, 255}, 800, 90);
    addChild(ground, -1);
    _spinner = square({220, 60, 50, 255}, 120, {200, 280});
    _slider = square({240, 200, 40, 255}, 80, {400, 140});
    _pulse = square({60, 220, 230, 160}, 160, {560, 300});
    addChild(_spinner);
    addChild(_pulse, 1);
    addChild(_slider, 2);
    // update uses the three squares without a null test, so they are created before updates are
    // requested.
    scheduleUpdate();
    return true;
}

void DemoLayer::update(float dt)
{
    _time += dt;
    // A quarter turn per second; fmod keeps the angle below 360, so 5 seconds give 450 and then 90
    // degrees.
    _spinner->setRotation(std::fmod(_time * 90.0f, 360.0f));
    // Swings between x 100 and 700, starting from the 400 set in init.
    _slider->setPositionX(400.0f + 300.0f * std::sin(_time));
    // The scale stays between 0.75 and 1.25.
    _pulse->setScale(1.0f + 0.25f * std::sin(_time * 3.0f));
}

bool DemoDelegate::didFinishLaunching()
{
    eng::Director* director = eng::Director::getInstance();
    // The interval is in seconds, for 60 frames per second.
    director->setAnimationInterval(1.0 / 60.0);
    director->setDisplayStats(false);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(DemoLayer::create());
    director->runWithScene(scene);
    eng::HostCalls::getInstance()->call(DesktopHost::kActivityClass, "showToast", "(Ljava/lang/String;)V",
                                        {std::string("Demo scene: the game is not built in yet")});
    return true;
}

void DemoDelegate::didEnterBackground()
{
    eng::Director::getInstance()->stopAnimation();
    eng::AudioEngine::getInstance()->pauseBackgroundMusic();
}

void DemoDelegate::willEnterForeground()
{
    eng::Director::getInstance()->startAnimation();
    eng::AudioEngine::getInstance()->resumeBackgroundMusic();
}

} // namespace app
