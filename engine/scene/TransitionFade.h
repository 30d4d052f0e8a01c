#pragma once

#include "engine/scene/Scene.h"

namespace eng {

class LayerColor;

// Fades the outgoing scene to a colour over the first half, then the incoming scene
// in from it over the second half. The incoming scene is entered at the start and
// finishes its entry when the fade ends.
class TransitionFade : public Scene {
public:
    static Ptr<TransitionFade> create(float duration, Scene* scene, const Color3B& color = Color3B::black());
    bool init(float duration, Scene* scene, const Color3B& color);
    using Scene::init;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty) override;

    Scene* getInScene() const { return _inScene.get(); }

private:
    void finish();

    float _duration = 0.0f;
    float _elapsed = 0.0f;
    Ptr<Scene> _inScene;
    Ptr<Scene> _outScene;
    Ptr<LayerColor> _curtain;
    bool _finished = false;
};

} // namespace eng
