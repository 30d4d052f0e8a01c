#pragma once

// The numbers that set the plain aircraft kinds apart; each class keeps only its way of
// firing. Read by Enemy::initAircraft, resetAircraft and startAttacks.
struct AircraftProfile {
    int type = 0;
    const char* picture = "";
    // Full hit points are this times Enemy::stageHalf().
    float hpPerHalfStage = 0.0f;
    float radius = 0.0f;
    float moveDist = 0.0f;
    int explosions = 1;
    // Attacks every attackBase + attackSpan x u seconds, u drawn at each start.
    float attackBase = 0.0f;
    float attackSpan = 0.0f;
    // Height of the smoke trail over the centre; 0 for none.
    float smokeY = 0.0f;
    // Met during the rush, it falls to any hit.
    bool frailInRush = false;
};

namespace AircraftProfiles {

inline constexpr AircraftProfile kNighthawk{.type = 1003,
                                            .picture = "ui/enemy/npc07.png",
                                            .hpPerHalfStage = 250.0f,
                                            .radius = 40.0f,
                                            .moveDist = -300.0f,
                                            .explosions = 2,
                                            .attackBase = 0.7f,
                                            .attackSpan = 2.0f,
                                            .smokeY = 60.0f,
                                            .frailInRush = true};
inline constexpr AircraftProfile kBlackhawk{.type = 1004,
                                            .picture = "ui/enemy/npc09.png",
                                            .hpPerHalfStage = 300.0f,
                                            .radius = 40.0f,
                                            .moveDist = -300.0f,
                                            .explosions = 2,
                                            .attackBase = 0.5f,
                                            .attackSpan = 0.5f,
                                            .smokeY = 50.0f,
                                            .frailInRush = true};
// Its hit points, size and path are Enemy's defaults: only the picture and timing are its own.
inline constexpr AircraftProfile kFodder{.picture = "ui/enemy/npc03.png", .attackBase = 0.5f, .attackSpan = 1.0f};
inline constexpr AircraftProfile kHelicopter{.type = 1006,
                                             .picture = "ui/enemy/npc04.png",
                                             .hpPerHalfStage = 200.0f,
                                             .radius = 35.0f,
                                             .moveDist = -100.0f,
                                             .explosions = 1,
                                             .attackBase = 1.0f,
                                             .attackSpan = 2.0f};
// It dives at the tank when it attacks (Creeper's own); these are its plain numbers.
inline constexpr AircraftProfile kCreeper{.type = 1007,
                                          .picture = "ui/enemy/npc01.png",
                                          .hpPerHalfStage = 300.0f,
                                          .radius = 20.0f,
                                          .moveDist = -120.0f,
                                          .explosions = 1,
                                          .attackBase = 1.2f,
                                          .attackSpan = 3.0f};

} // namespace AircraftProfiles
