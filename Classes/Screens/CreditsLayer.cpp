/*
 * Shows a title picture with a close button below it; the picture is optional, so a missing one
 * still leaves the button, and with it a way to close the page.
 */
#include "Screens/CreditsLayer.h"

#include "Screens/MenuParts.h"
#include "Systems/LanguagePath.h"

#include "engine/sprites/Sprite.h"

eng::Ptr<CreditsLayer> CreditsLayer::create() { return eng::createWithInit<CreditsLayer>(); }

bool CreditsLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    if (eng::Ptr<eng::Sprite> title = eng::Sprite::create(languagePath + "ui/optionsUI/btn_credits.png")) {
        title->setPosition(400.0f, 300.0f);
        addChild(title);
    }
    MenuParts::button(*this, "optionsUI/btn_close", "closeBtn", {400.0f, 180.0f}, [this] { removeFromParent(); });
    return true;
}
