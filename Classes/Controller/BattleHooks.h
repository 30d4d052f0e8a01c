#pragma once

#include "engine/base/Node.h"

#include <functional>
#include <string>

// The calls the battle objects make into the sound service, the explosion pools and the
// battle scene. Sounds go to AudioHelper and explosions to EffectManager unless a hook is
// set; the others do nothing (or answer "no rush", "not over") until they are pointed at
// their service. Tests set recorders.
namespace BattleHooks {

using SoundHook = std::function<void(const std::string& file)>;
// Returns the explosion shown, or null.
using ExplosionHook = std::function<eng::Node*(const eng::Vec2& position)>;
using EventHook = std::function<void()>;
using FlagHook = std::function<bool()>;
using ValueHook = std::function<float()>;
using KillHook = std::function<void(int kind)>;

struct Hooks {
    SoundHook playSound;
    ExplosionHook createExplosion;
    ExplosionHook createBigExplosion;
    ExplosionHook createBulletExplosion;
    // Counts a kill and the combo.
    EventHook checkIsComb;
    // Counts a kill of this enemy kind for the tasks.
    KillHook killed;
    // Rush mode of the running battle and the seconds of it left.
    FlagHook isRushing;
    ValueHook rushTime;
    // The running battle has been lost.
    FlagHook isGameOver;
};

// The hooks in use; assign members to connect a service.
Hooks& hooks();
// Back to doing nothing.
void resetHooks();

void playSound(const std::string& file);
eng::Node* createExplosion(const eng::Vec2& position);
eng::Node* createBigExplosion(const eng::Vec2& position);
eng::Node* createBulletExplosion(const eng::Vec2& position);
void checkIsComb();
// An enemy of this kind was shot down: the combo, then the tasks.
void countKill(int kind);
bool isRushing();
float rushTime();
bool isGameOver();

} // namespace BattleHooks
