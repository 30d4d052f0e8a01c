#include "tools/gallery/GalleryRun.h"

#include "app/ControlsRebinding.h"

#include "Screens/ControlsLayer.h"
#include "Screens/LogoScene.h"
#include "Screens/OptionsLayer.h"
#include "Systems/GameSettings.h"

namespace gallery {

// The Options screen over the title with a few choices away from their defaults, and the
// Controls screen on the default bindings, as it stands and waiting for a key.
void takeOptionsShots(GalleryRun& run, const SaveRecord& base)
{
    Settings chosen;
    chosen.musicVolume = 70;
    chosen.effectsVolume = 40;
    chosen.shake = Settings::Shake::Reduced;
    chosen.hudSize = 125;
    GameSettings::use(chosen);
    if (run.show(base, [] {
            eng::Ptr<eng::Scene> scene = LogoScene::createScene();
            if (scene) {
                OptionsLayer::showOver(*scene);
            }
            return scene;
        })) {
        run.advance(1.0f);
        run.shoot("options");
    }
    GameSettings::reset();
    app::ControlsRebinding rebinding({}, "", {});
    Rebinding::set(&rebinding);
    ControlsLayer* controls = nullptr;
    if (run.show(base, [&controls] {
            eng::Ptr<eng::Scene> scene = LogoScene::createScene();
            if (scene) {
                controls = ControlsLayer::showOver(*scene);
            }
            return scene;
        })) {
        run.advance(1.0f);
        run.shoot("controls");
        if (controls != nullptr && controls->getKeysButton(4) != nullptr) {
            controls->getKeysButton(4)->press();
            run.advance(0.2f);
            run.shoot("controls-capture");
        }
    }
    Rebinding::set(nullptr);
}

} // namespace gallery
