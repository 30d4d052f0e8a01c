#pragma once

#include "app/PilotAim.h"
#include "app/PilotInput.h"
#include "app/PilotStyle.h"

#include "engine/base/Vec2.h"

#include <array>
#include <cstdint>
#include <unordered_map>
#include <vector>

class Enemy;
class GameScene;

namespace app {

enum class BattleOutcome { Playing,
                           Won,
                           Lost };

// The built-in player. Each frame it reads the running battle and answers with the
// touches a player would make: a tap on the first-battle guide, and one finger held on
// the stick that puts the scope where a gun hits the most dangerous aircraft, while the
// tank keeps clear of what is falling on it. It never changes the game any other way.
class Pilot {
public:
    // What the pilot sees when it weighs a skill.
    struct SkillMoment {
        bool bossHere = false;
        // The thunder ball, made in the middle of the screen, would reach the boss.
        bool bossInThunderReach = false;
        // Aircraft on screen, and those the thunder ball would reach.
        int crowd = 0;
        int crowdInThunderReach = 0;
        bool inDanger = false;
    };

    explicit Pilot(PilotStyle style = PilotStyle::Skilled) : _style(style) {}

    static constexpr int kStickFinger = 1;
    static constexpr int kTapFinger = 2;
    static constexpr int kButtonFinger = 3;
    // Where the finger first lands on the stick's plate.
    static constexpr eng::Vec2 kStickGrip{650.0f, 30.0f};
    static constexpr eng::Vec2 kTapPoint{400.0f, 240.0f};

    // The touches to dispatch before `frame` runs.
    std::vector<TouchInput> decide(std::uint64_t frame);
    // Lifts a held finger (before the battle is left).
    std::vector<TouchInput> release(std::uint64_t frame);

    // Won once the boss is gone and the win has been saved; lost when the tank is
    // destroyed and no relive is taken.
    BattleOutcome outcome() const { return _outcome; }
    // The frame the boss was finished or the tank died; 0 while neither has happened.
    std::uint64_t decidedFrame() const { return _decidedFrame; }

    // The finger position on the stick that puts the scope at `scope`.
    static eng::Vec2 fingerFor(const eng::Vec2& scope);
    // The scope point the pilot wants: the target's, or a dodge.
    eng::Vec2 wantedScope() const { return _wantedScope; }
    PilotStyle style() const { return _style; }
    // Relives taken in this battle.
    int relives() const { return _relives; }

    // The skills worth a tap now, by GameScene's skill index, whatever the stocks.
    std::array<bool, 3> skillsWorth(const SkillMoment& moment) const;
    // Whether a destroyed tank is brought back with `gold` in the record.
    bool takesRelive(int gold) const;

private:
    struct Threat {
        float landingX = 0.0f;
        float halfWidth = 0.0f;
        float seconds = 0.0f;
    };

    void updateOutcome(std::uint64_t frame, const GameScene& scene);
    // Taps the relive offer's OK once it shows; true while the pilot waits for it.
    bool relive(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out);
    const Enemy* pickTarget(const GameScene& scene) const;
    eng::Vec2 aimPoint(const Enemy& target) const;
    std::vector<Threat> threats(const GameScene& scene) const;
    float chooseTankX(float tankX, float targetX, const std::vector<Threat>& found) const;
    void steer(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out);
    // The scope point of a skilled pilot: a gun on the target on the way to `tankX`.
    eng::Vec2 skilledScope(const Player& tank, float tankX, const eng::Vec2& aim);
    SkillMoment skillMoment(const GameScene& scene) const;
    // Where each tracked thing was last frame, to tell its velocity.
    eng::Vec2 velocityOf(const void* thing, const eng::Vec2& now) const;
    void remember(const GameScene& scene);
    // Taps a skill button when its stock allows and the moment is right.
    void useSkills(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out);
    // An offer dialog in the way: the free gift is taken, a paid one closed. True when one was.
    bool answerOffer(std::uint64_t frame, const GameScene& scene, std::vector<TouchInput>& out);
    void tap(std::uint64_t frame, int finger, const eng::Vec2& at, std::vector<TouchInput>& out);
    // A tap on a button's middle, at most once every kTapInterval frames.
    void tapButton(std::uint64_t frame, const eng::Node& button, std::vector<TouchInput>& out);

    PilotStyle _style = PilotStyle::Skilled;
    BattleOutcome _outcome = BattleOutcome::Playing;
    int _relives = 0;
    bool _awaitingRelive = false;
    // The guns of the tank by damage, worked out when its type or level is first seen.
    std::vector<PilotAim::GunDamage> _guns;
    int _gunsFor = 0;
    std::uint64_t _wonFrames = 0;
    std::uint64_t _decidedFrame = 0;
    std::uint64_t _lastTap = 0;
    std::uint64_t _lastSkill = 0;
    bool _usedSkill = false;
    bool _tapped = false;
    bool _holding = false;
    eng::Vec2 _finger;
    eng::Vec2 _wantedScope;
    eng::Vec2 _commandedScope;
    bool _commanded = false;
    std::unordered_map<const void*, eng::Vec2> _lastPositions;
};

} // namespace app
