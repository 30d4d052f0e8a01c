#pragma once

// What earlier battles of a run leave behind for the next one: pooled aircraft, gold, speed
// lines and explosions (a reused one is not quite a new one), the wave timer and the third
// tank's shot parity. Dropping them makes a battle play as the first of a run does, which a
// replay from a fresh start can then repeat.
class FreshBattle {
public:
    static void start();
};
