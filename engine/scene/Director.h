#pragma once

#include "engine/base/Color.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

#include <cstdint>
#include <vector>

namespace eng {

class ActionManager;
class EventDispatcher;
class Renderer;
class Scene;
class Scheduler;

// Runs one scene at a time. A frame is: scheduler step (updates and timers), the
// action step, then drawing the running scene into the renderer.
class Director {
public:
    static constexpr float kDesignWidth = 800.0f;
    static constexpr float kDesignHeight = 480.0f;

    static Director* getInstance();
    // Drops every scene, timer, action and listener; the next getInstance() starts afresh.
    static void destroyInstance();

    Scheduler* getScheduler() const { return _scheduler.get(); }
    ActionManager* getActionManager() const { return _actionManager.get(); }
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher.get(); }

    // Drawing goes to this renderer; null draws nothing. The director does not own it.
    void setRenderer(Renderer* renderer) { _renderer = renderer; }
    Renderer* getRenderer() const { return _renderer; }

    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    void popScene();
    Scene* getRunningScene() const { return _runningScene.get(); }
    std::size_t getSceneStackSize() const { return _sceneStack.size(); }

    // One frame of dt seconds. Does nothing while the animation is stopped.
    void mainLoop(float dt);
    void drawScene();

    void stopAnimation() { _animating = false; }
    void startAnimation() { _animating = true; }
    bool isAnimating() const { return _animating; }

    void setAnimationInterval(double seconds) { _animationInterval = seconds; }
    double getAnimationInterval() const { return _animationInterval; }
    void setDisplayStats(bool on) { _displayStats = on; }
    bool isDisplayStats() const { return _displayStats; }

    Size getWinSize() const { return {kDesignWidth, kDesignHeight}; }
    Size getVisibleSize() const { return getWinSize(); }
    Vec2 getVisibleOrigin() const { return {}; }

    void setClearColor(const Color4B& color) { _clearColor = color; }
    const Color4B& getClearColor() const { return _clearColor; }

    // Asks the main loop to end; the host checks isEnding() after each frame.
    void end() { _ending = true; }
    bool isEnding() const { return _ending; }

    std::uint64_t getTotalFrames() const { return _totalFrames; }

private:
    Director();
    ~Director();
    void setNextScene();

    Ptr<Scheduler> _scheduler;
    Ptr<ActionManager> _actionManager;
    Ptr<EventDispatcher> _eventDispatcher;
    Renderer* _renderer = nullptr;

    Ptr<Scene> _runningScene;
    Ptr<Scene> _nextScene;
    std::vector<Ptr<Scene>> _sceneStack;
    bool _sendCleanupToScene = false;

    bool _animating = true;
    bool _ending = false;
    bool _displayStats = false;
    double _animationInterval = 1.0 / 60.0;
    Color4B _clearColor{0, 0, 0, 255};
    std::uint64_t _totalFrames = 0;
};

} // namespace eng
