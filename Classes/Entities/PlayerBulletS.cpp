/*
 * Sets the bullet up from its table row, then adds a frame loop chosen by the saved tank type.
 */
#include "Entities/PlayerBulletS.h"

#include "Entities/FrameAnimation.h"

#include "Systems/Global.h"

namespace {

// Frames of the heavy shot's loop, by tank type.
constexpr int kLoopFrames[] = {8, 6, 3};

} // namespace

eng::Ptr<PlayerBulletS> PlayerBulletS::create() { return eng::createWithInit<PlayerBulletS>(); }

bool PlayerBulletS::init()
{
    if (!initRow(ProjectileRows::kPlayerBulletS)) {
        return false;
    }
    const int tankType = Global::data.tankType;
    // Guards the index into kLoopFrames; another type keeps the row's picture without a loop. Type
    // 2 plays 6 frames.
    if (tankType >= 1 && tankType <= 3) {
        const std::string format = FrameAnimation::formatName("player_bullet_%d_3_%%d.png", tankType);
        loopFrames(format, 1, kLoopFrames[tankType - 1], 0.1f);
    }
    return true;
}
