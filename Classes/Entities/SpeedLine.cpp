/*
 * Builds an effect from one picture stretched to 20 times its width; init reports failure before
 * adding a child when the base or the picture fails.
 */
#include "Entities/SpeedLine.h"

#include "Systems/LanguagePath.h"

namespace {

constexpr const char* kPicture = "ui/mainUI/while_line.png";
constexpr float kStretch = 20.0f;

} // namespace

eng::Ptr<SpeedLine> SpeedLine::create() { return eng::createWithInit<SpeedLine>(); }

bool SpeedLine::init()
{
    if (!Effect::init()) {
        return false;
    }
    sprite = eng::Sprite::create(languagePath + kPicture);
    if (!sprite) {
        return false;
    }
    sprite->setScaleX(kStretch);
    addChild(sprite);
    type = kType;
    return true;
}
