/*
 * Holds the running scene, the scene stack and the pending scene, and drives each frame.
 * replaceScene(), pushScene() and popScene() change the stack at once but only note the pending
 * scene; mainLoop() makes the swap through setNextScene(), before or after the update steps. A
 * scene that asks for its own replacement during an update is therefore not torn down in the
 * middle of it. If several requests arrive between two swaps, the last one decides.
 */
#include "engine/scene/Director.h"

#include "engine/actions/ActionManager.h"
#include "engine/base/AffineTransform.h"
#include "engine/base/Scheduler.h"
#include "engine/events/EventDispatcher.h"
#include "engine/renderer/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"

namespace eng {

namespace {
Director* s_instance = nullptr;
} // namespace

Director* Director::getInstance()
{
    if (s_instance == nullptr) {
        s_instance = new Director();
    }
    return s_instance;
}

void Director::destroyInstance()
{
    if (s_instance == nullptr) {
        return;
    }
    Director* d = s_instance;
    // Tear the scenes down while the instance is still reachable: nodes unschedule
    // themselves through it.
    if (d->_runningScene) {
        d->_runningScene->onExitTransitionDidStart();
        d->_runningScene->onExit();
        d->_runningScene->cleanup();
    }
    for (const Ptr<Scene>& s : d->_sceneStack) {
        s->cleanup();
    }
    d->_runningScene = nullptr;
    d->_nextScene = nullptr;
    d->_sceneStack.clear();
    d->_scheduler->unscheduleAll();
    d->_actionManager->removeAllActions();
    d->_eventDispatcher->removeAllEventListeners();
    s_instance = nullptr;
    delete d;
}

Director::Director()
    : _scheduler(makePtr<Scheduler>()), _actionManager(makePtr<ActionManager>()),
      _eventDispatcher(makePtr<EventDispatcher>())
{
}

Director::~Director() = default;

void Director::runWithScene(Scene* scene)
{
    // Only for the first scene; once one is running the call is ignored.
    if (scene == nullptr || _runningScene) {
        return;
    }
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
    // The first scene enters at once, so start-up can inspect it before the first frame.
    setNextScene();
}

void Director::replaceScene(Scene* scene)
{
    if (scene == nullptr) {
        return;
    }
    if (_sceneStack.empty()) {
        runWithScene(scene);
        return;
    }
    _sendCleanupToScene = true;
    _sceneStack.back() = scene;
    _nextScene = scene;
}

void Director::pushScene(Scene* scene)
{
    if (scene == nullptr) {
        return;
    }
    // The running scene stays in the stack below the new one, so it will exit without cleanup.
    _sendCleanupToScene = false;
    _sceneStack.emplace_back(scene);
    _nextScene = scene;
}

void Director::popScene()
{
    if (_sceneStack.empty()) {
        return;
    }
    _sceneStack.pop_back();
    // Popping the last scene asks the host to stop and leaves the running scene in place.
    if (_sceneStack.empty()) {
        end();
        return;
    }
    _sendCleanupToScene = true;
    _nextScene = _sceneStack.back();
}

void Director::setNextScene()
{
    // A fade on either side changes which calls are made here. Going from A through a fade to B, A
    // gets no exit calls and B no enter calls from this method, while the fade gets both.
    const bool runningIsTransition = dynamic_cast<TransitionFade*>(_runningScene.get()) != nullptr;
    const bool nextIsTransition = dynamic_cast<TransitionFade*>(_nextScene.get()) != nullptr;
    // This reference keeps the old scene alive past the reassignment of _runningScene, which may
    // have been its last owner.
    const Ptr<Scene> previous = _runningScene;
    if (previous && !nextIsTransition) {
        previous->onExitTransitionDidStart();
        previous->onExit();
        // A scene left under a pushed one keeps its state for the pop.
        if (_sendCleanupToScene) {
            previous->cleanup();
        }
    }
    _runningScene = _nextScene;
    // Cleared before onEnter(), so a scene change requested while entering is kept for the next
    // swap.
    _nextScene = nullptr;
    if (_runningScene && !runningIsTransition) {
        _runningScene->onEnter();
        _runningScene->onEnterTransitionDidFinish();
    }
}

void Director::mainLoop(float dt)
{
    // While stopped, a pending scene waits as well.
    if (!_animating) {
        return;
    }
    if (_nextScene) {
        setNextScene();
    }
    _scheduler->update(dt);
    _actionManager->update(dt);
    // Catches changes requested during the updates, so this frame already draws the new scene.
    if (_nextScene) {
        setNextScene();
    }
    drawScene();
    ++_totalFrames;
}

void Director::drawScene()
{
    if (_renderer == nullptr) {
        return;
    }
    _renderer->beginFrame(_clearColor);
    if (_runningScene) {
        _runningScene->visit(*_renderer, AffineTransform::identity(), false);
    }
    _renderer->endFrame();
}

} // namespace eng
