// The How to play and Credits pages, the pause dialog's ways out, and the battle with the
// accessibility choices that change what is drawn.
#include "tools/gallery/GalleryRun.h"

#include "app/BindingsShown.h"
#include "app/Version.h"

#include "Screens/CreditsLayer.h"
#include "Screens/GameScene.h"
#include "Screens/HowToPlayLayer.h"
#include "Screens/LogoScene.h"
#include "Systems/GameSettings.h"

#include <string>

namespace gallery {

namespace {

GameScene* battle() { return GameScene::getInstance(); }

// The title with a page over it, as the title's and the options' buttons open it.
template <typename Page>
eng::Ptr<eng::Scene> titleWith()
{
    eng::Ptr<eng::Scene> title = LogoScene::createScene();
    if (title) {
        if (eng::Ptr<Page> page = Page::create()) {
            title->addChild(page, InfoPageLayer::kZOrder);
        }
    }
    return title;
}

// Presses a button of the front dialog by its name, as a tap would.
void press(eng::Node* dialog, const char* panel, const char* name)
{
    eng::Node* p = dialog != nullptr ? dialog->getChildByName(panel) : nullptr;
    if (auto* button = dynamic_cast<eng::ui::Widget*>(p != nullptr ? p->getChildByName(name) : nullptr)) {
        button->press();
    }
}

void pages(GalleryRun& run, const SaveRecord& base)
{
    // The default bindings, with a pad connected: the pad's column is filled in.
    const app::ControlBindings defaults;
    HowToPlayLayer::setBindingsSource([&defaults](eng::KeyCode key) { return app::boundTo(defaults, key, true); });
    if (run.show(base, &titleWith<HowToPlayLayer>)) {
        run.advance(1.0f);
        run.shoot("how-to-play");
    }
    HowToPlayLayer::setBindingsSource(nullptr);
    CreditsLayer::setVersion(std::string(app::programVersion()));
    if (run.show(base, &titleWith<CreditsLayer>)) {
        run.advance(1.0f);
        run.shoot("credits");
    }
}

void pauseMenu(GalleryRun& run, const SaveRecord& base)
{
    if (startBattle(run, base, 1, 1)) {
        run.advance(3.0f);
        battle()->openPauseDialog();
        run.advance(1.0f);
        run.shoot("pause-menu");
        press(battle()->getPauseDialog(), "pause_bg", "quitBtn");
        run.advance(1.0f);
        run.shoot("pause-quit-question");
    }
}

void drawnChoices(GalleryRun& run, const SaveRecord& base)
{
    Settings hud;
    hud.hudSize = 150;
    GameSettings::use(hud);
    if (startBattle(run, base, 1, 2)) {
        run.advance(4.0f);
        // A chain of kills brings the combo panel in, at its grown size.
        battle()->checkIsComb();
        battle()->checkIsComb();
        run.advance(0.5f);
        run.shoot("hud-150");
    }
    Settings shots;
    shots.shotColours = Settings::ShotColours::HighContrast;
    // A boss fight, where both sides' shots fill the sky, by day and by night.
    for (const auto& [map, name] : {std::pair{1, "shots-high-contrast"}, std::pair{3, "shots-high-contrast-night"}}) {
        GameSettings::use(shots);
        if (startBattle(run, base, map, 1)) {
            run.advance(2.0f);
            battle()->showBossWarning();
            run.advance(14.0f);
            run.shoot(name);
        }
    }
    GameSettings::use(Settings{});
}

} // namespace

void pagesAndChoices(GalleryRun& run, const SaveRecord& base)
{
    pages(run, base);
    pauseMenu(run, base);
    drawnChoices(run, base);
}

} // namespace gallery
