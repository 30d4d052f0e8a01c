#include "engine/base/Scheduler.h"
#include "engine/renderer/NullRenderer.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"

#include <cstdio>

// Until the game lands: step a small scene headless for two seconds and exit.
int main()
{
    eng::NullRenderer renderer;
    eng::Director* director = eng::Director::getInstance();
    director->setRenderer(&renderer);
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    scene->addChild(eng::LayerColor::create({40, 80, 160, 255}));
    director->runWithScene(scene);
    int ticks = 0;
    scene->schedule([&ticks](float) { ++ticks; }, 0.5f, "tick");
    for (int frame = 0; frame < 120; ++frame) {
        director->mainLoop(1.0f / 60.0f);
    }
    std::printf("engine demo: %d frames, %d ticks, %zu draw calls in the last frame\n", 120, ticks,
                renderer.drawCallsThisFrame());
    eng::Director::destroyInstance();
    return 0;
}
