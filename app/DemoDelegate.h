#pragma once

#include "engine/app/ApplicationDelegate.h"
#include "engine/scene/LayerColor.h"

namespace app {

// Stands in for the game until it exists: a few coloured layers that move.
class DemoLayer : public eng::Layer {
public:
    static eng::Ptr<DemoLayer> create();
    bool init() override;
    void update(float dt) override;

private:
    eng::Ptr<eng::LayerColor> _spinner;
    eng::Ptr<eng::LayerColor> _slider;
    eng::Ptr<eng::LayerColor> _pulse;
    float _time = 0.0f;
};

class DemoDelegate : public eng::ApplicationDelegate {
public:
    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void teardown() override {}
};

} // namespace app
