/*
 * Makes a shake whose visible share comes from the settings current at its creation.
 */
#include "Systems/ScreenShake.h"

#include "Systems/GameSettings.h"

eng::Ptr<eng::Shake> screenShake(float seconds, float strength)
{
    eng::Ptr<eng::Shake> shake = eng::Shake::create(seconds, strength, strength);
    if (shake) {
        shake->setSeenShare(GameSettings::current().shakeScale());
    }
    return shake;
}
