#include "engine/scene/TransitionFade.h"

#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"

#include <algorithm>

namespace eng {

Ptr<TransitionFade> TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return createWithInit<TransitionFade>(duration, scene, color);
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color)
{
    if (scene == nullptr || !Scene::init()) {
        return false;
    }
    _duration = std::max(0.0f, duration);
    _inScene = scene;
    // The scene on screen when the transition is made is the one it leaves.
    _outScene = Director::getInstance()->getRunningScene();
    _curtain = LayerColor::create(Color4B(color, 0));
    return true;
}

void TransitionFade::onEnter()
{
    Scene::onEnter();
    if (_outScene) {
        _outScene->onExitTransitionDidStart();
    }
    _inScene->onEnter();
    _elapsed = 0.0f;
    // System priority: a paused game must not freeze a scene change.
    scheduleUpdateWithPriority(Scheduler::kPrioritySystem);
}

void TransitionFade::update(float dt)
{
    // Summed frame times fall a hair short of round durations; without the slack a
    // 1 s fade at 60 frames per second would end one frame late.
    constexpr float kSlack = 1e-4f;
    _elapsed += dt;
    if (_elapsed + kSlack >= _duration) {
        _elapsed = std::max(_elapsed, _duration);
    }
    const float half = _duration * 0.5f;
    const float t = _duration > 0.0f ? std::min(1.0f, _elapsed / _duration) : 1.0f;
    const float toColour = half > 0.0f ? std::min(1.0f, _elapsed / half) : 1.0f;
    const float fromColour = t <= 0.5f ? toColour : 1.0f - (t - 0.5f) * 2.0f;
    _curtain->setOpacity(static_cast<std::uint8_t>(255.0f * std::clamp(fromColour, 0.0f, 1.0f)));
    if (t >= 1.0f) {
        finish();
    }
}

void TransitionFade::finish()
{
    if (_finished) {
        return;
    }
    _finished = true;
    unscheduleUpdate();
    if (_outScene) {
        _outScene->onExit();
        _outScene->cleanup();
        _outScene = nullptr;
    }
    _inScene->onEnterTransitionDidFinish();
    Director::getInstance()->replaceScene(_inScene.get());
}

void TransitionFade::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    const bool firstHalf = _elapsed < _duration * 0.5f;
    Scene* shown = firstHalf && _outScene ? _outScene.get() : _inScene.get();
    shown->visit(renderer, parentTransform, parentDirty);
    _curtain->visit(renderer, parentTransform, parentDirty);
}

void TransitionFade::onExit()
{
    Scene::onExit();
}

void TransitionFade::cleanup()
{
    Scene::cleanup();
    _outScene = nullptr;
}

} // namespace eng
