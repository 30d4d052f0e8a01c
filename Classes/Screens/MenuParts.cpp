/*
 * Builds the small pieces of a menu screen and hangs each on the parent it is given. Pictures and
 * the font are looked up under the language path, while words follow the engine's current
 * language. A piece that cannot be created is not added. A button's words are a child label with a
 * fixed name, by which later calls find it again.
 */
#include "Screens/MenuParts.h"

#include "Systems/AudioHelper.h"
#include "Systems/LanguagePath.h"

#include "engine/app/Application.h"
#include "engine/sprites/Sprite.h"

#include <algorithm>

namespace {

constexpr const char* kFont = "ui/common/task.fnt";
constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kCaptionName = "caption";
constexpr eng::Vec2 kCentre{400.0f, 240.0f};
constexpr float kCaptionScale = 0.8f;
// Room left at a pill's two round ends.
constexpr float kCaptionMargin = 14.0f;

} // namespace

bool MenuParts::english()
{
    return eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
}

// Whatever language is not English gets the Chinese words.
std::string MenuParts::text(const GameTexts::Text& text) { return std::string(english() ? text.en : text.zh); }

std::string MenuParts::text(const GameTexts::Text& words, const std::string& value)
{
    std::string out = text(words);
    // Only the first mark is filled; a text without one comes back as it is and the value is
    // dropped.
    if (const std::size_t at = out.find("%s"); at != std::string::npos) {
        out.replace(at, 2, value);
    }
    return out;
}

bool MenuParts::panel(eng::Node& parent, const std::string& picture)
{
    eng::Ptr<eng::Sprite> made = eng::Sprite::create(languagePath + "ui/" + picture + ".png");
    if (made) {
        made->setPosition(kCentre);
        parent.addChild(made);
    }
    return made != nullptr;
}

eng::Ptr<eng::LabelBMFont> MenuParts::label(eng::Node& parent, const std::string& words, eng::Vec2 position,
                                            float scale, bool centred)
{
    eng::Ptr<eng::LabelBMFont> made = eng::LabelBMFont::create(words, languagePath + kFont);
    if (made) {
        made->setAnchorPoint({centred ? 0.5f : 0.0f, 0.5f});
        made->setScale(scale);
        made->setPosition(position);
        parent.addChild(made);
    }
    return made;
}

eng::Ptr<eng::ui::Button> MenuParts::button(eng::Node& parent, const std::string& picture, const std::string& name,
                                            eng::Vec2 position, std::function<void()> pressed)
{
    const std::string base = languagePath + "ui/" + picture;
    eng::Ptr<eng::ui::Button> made = eng::ui::Button::create(base + ".png", base + "_down.png");
    if (!made) {
        return nullptr;
    }
    made->setName(name);
    made->setPosition(position);
    made->addTouchEventListener([pressed = std::move(pressed)](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) {
            AudioHelper::getInstance()->playSound(kButtonSound);
            // Nothing follows this call, as it may remove the button's whole screen. `pressed`
            // must hold a function: calling an empty one throws.
            pressed();
        }
    });
    parent.addChild(made);
    return made;
}

void MenuParts::caption(eng::ui::Button& button, const std::string& words)
{
    // Without this the new words would lie over the old ones and two children would share the
    // name.
    if (eng::Node* old = button.getChildByName(kCaptionName)) {
        old->removeFromParent();
    }
    const eng::Size size = button.getContentSize();
    eng::Ptr<eng::LabelBMFont> shown = label(button, words, {size.width / 2.0f, size.height / 2.0f}, kCaptionScale, true);
    if (shown) {
        shown->setName(kCaptionName);
        // The content size is the unscaled one. On a button 160 wide the room is 132; words 220
        // wide take 176 at 0.8, so the scale drops to 0.8 * 132 / 176 = 0.6.
        const float wide = shown->getContentSize().width * kCaptionScale;
        const float room = size.width - 2.0f * kCaptionMargin;
        if (wide > room) {
            shown->setScale(kCaptionScale * room / wide);
        }
    }
}

std::string MenuParts::captionOf(const eng::ui::Button& button)
{
    // A button without a caption gives an empty string, since casting a null child gives null.
    const auto* shown = dynamic_cast<const eng::LabelBMFont*>(button.getChildByName(kCaptionName));
    return shown != nullptr ? shown->getString() : std::string();
}
