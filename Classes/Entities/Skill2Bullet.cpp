/*
 * Loops six flame frames and, once Bullet::update has run, sets the opacity from the picture's
 * scaled lower edge; both values are written every time, so a shot back above the band turns
 * opaque.
 */
#include "Entities/Skill2Bullet.h"

#include "Entities/Explosion.h"

eng::Ptr<Skill2Bullet> Skill2Bullet::create() { return eng::createWithInit<Skill2Bullet>(); }

bool Skill2Bullet::init()
{
    if (!initRow(ProjectileRows::kSkill2Bullet)) {
        return false;
    }
    loopFrames("firerain_%d.png", 1, 6, 0.1f);
    return true;
}

void Skill2Bullet::update(float dt)
{
    Bullet::update(dt);
    if (sprite) {
        // The flame's head leads at the bottom of its picture.
        const float lowerEdge = getPositionY() - sprite->getContentSize().height * 0.5f * getScaleY();
        sprite->setOpacity(lowerEdge < Explosion::kGroundBand ? Explosion::kGroundOpacity : 255);
    }
}
