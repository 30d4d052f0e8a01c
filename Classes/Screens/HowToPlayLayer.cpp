/*
 * Builds a layer with a localised title picture at (400, 300) and, below it, a close button that
 * removes the layer from its parent; without the picture the button is still added.
 */
#include "Screens/HowToPlayLayer.h"

#include "Screens/MenuParts.h"
#include "Systems/LanguagePath.h"

#include "engine/sprites/Sprite.h"

eng::Ptr<HowToPlayLayer> HowToPlayLayer::create() { return eng::createWithInit<HowToPlayLayer>(); }

bool HowToPlayLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    if (eng::Ptr<eng::Sprite> title = eng::Sprite::create(languagePath + "ui/optionsUI/btn_how_to_play.png")) {
        title->setPosition(400.0f, 300.0f);
        addChild(title);
    }
    MenuParts::button(*this, "optionsUI/btn_close", "closeBtn", {400.0f, 180.0f}, [this] { removeFromParent(); });
    return true;
}
