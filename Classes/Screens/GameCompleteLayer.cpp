/*
 * Builds a popup card that shows a career's figures as one label and closes from its OK button.
 * showOver() creates the card, puts a mask layer beneath it and links the two, so that close() can
 * take both away. A picture, label or button that cannot be created is left out and the card still
 * opens.
 */
#include "Screens/GameCompleteLayer.h"

#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"

#include "engine/app/Application.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kFont = "ui/common/task.fnt";
constexpr const char* kOk = "ui/replaysUI/btn_ok.png";
constexpr const char* kOkDown = "ui/replaysUI/btn_ok_down.png";
constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr eng::Vec2 kCentre{400.0f, 240.0f};
// Under the card's title, over its button.
constexpr float kFiguresY = 225.0f;
constexpr float kOkY = 110.0f;

// The text itself is the format, so it needs a single %s, and numbers arrive already turned into
// strings. The buffer cuts a line off at 127 bytes.
std::string line(const GameTexts::Text& text, bool english, const std::string& value)
{
    char out[128];
    std::snprintf(out, sizeof out, std::string(english ? text.en : text.zh).c_str(), value.c_str());
    return out;
}

} // namespace

eng::Ptr<GameCompleteLayer> GameCompleteLayer::create(const Career& career)
{
    eng::Ptr<GameCompleteLayer> layer(new GameCompleteLayer());
    return layer->initWithCareer(career) ? layer : nullptr;
}

// Fractions are dropped, and a zero or negative time gives "0:00". 3599.9 becomes "59:59", while
// 3600 reaches the hour form and becomes "1:00:00".
std::string GameCompleteLayer::timeText(double seconds)
{
    const long long whole = seconds > 0.0 ? static_cast<long long>(seconds) : 0;
    char out[32];
    if (whole >= 3600) {
        std::snprintf(out, sizeof out, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    } else {
        std::snprintf(out, sizeof out, "%lld:%02lld", whole / 60, whole % 60);
    }
    return out;
}

std::string GameCompleteLayer::figuresText(const Career& career, bool english)
{
    return line(GameTexts::kCareerTime, english, timeText(career.seconds)) + "\n" +
           line(GameTexts::kCareerBattles, english, std::to_string(career.battles)) + "\n" +
           line(GameTexts::kCareerKills, english, std::to_string(career.kills)) + "\n" +
           line(GameTexts::kCareerGold, english, std::to_string(career.gold));
}

bool GameCompleteLayer::initWithCareer(const Career& career)
{
    if (!eng::Layer::init()) {
        return false;
    }
    if (eng::Ptr<eng::Sprite> card = eng::Sprite::create(languagePath + kCard)) {
        card->setPosition(kCentre);
        addChild(card);
    }
    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    if (eng::Ptr<eng::LabelBMFont> figures = eng::LabelBMFont::create(figuresText(career, english), languagePath + kFont)) {
        figures->setPosition({kCentre.x, kFiguresY});
        addChild(figures);
        _figures = figures.get();
    }
    if (eng::Ptr<eng::ui::Button> ok = eng::ui::Button::create(languagePath + kOk, languagePath + kOkDown)) {
        ok->setName("closeBtn");
        ok->setPosition({kCentre.x, kOkY});
        ok->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) {
                AudioHelper::getInstance()->playSound(kButtonSound);
                close();
            }
        });
        addChild(ok);
        _close = ok.get();
    }
    return true;
}

// Adds nothing and returns null when either part fails. The returned pointer is borrowed: the
// screen holds the card as its child.
GameCompleteLayer* GameCompleteLayer::showOver(eng::Node& screen, const Career& career)
{
    eng::Ptr<GameCompleteLayer> card = create(career);
    eng::Ptr<MaskLayer> overlay = MaskLayer::create();
    if (!card || !overlay) {
        return nullptr;
    }
    // The mask goes in at 199 and the card at 200, so it lies over the screen but under the card.
    screen.addChild(overlay, kZOrder - 1);
    screen.addChild(card, kZOrder);
    overlay->pushView(card.get());
    card->_overlay = overlay.get();
    return card.get();
}

void GameCompleteLayer::close()
{
    // Held while the overlay lets it go.
    const eng::Ptr<GameCompleteLayer> self(this);
    if (_overlay != nullptr) {
        MaskLayer* overlay = _overlay;
        // Cleared first, so a close() arriving again during popView takes the plain branch and
        // leaves the overlay alone.
        _overlay = nullptr;
        overlay->popView(this);
        overlay->removeFromParent();
    } else {
        removeFromParent();
    }
}
