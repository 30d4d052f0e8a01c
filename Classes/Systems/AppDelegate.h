#pragma once

#include "engine/app/ApplicationDelegate.h"

#include <optional>

// The game's application object: start-up, background and foreground, teardown.
class AppDelegate : public eng::ApplicationDelegate {
public:
    // A battle chosen on the command line: replaces the saved map and level in memory
    // once the record is loaded.
    void setBattleOverride(int map, int level)
    {
        _battle = Battle{map, level};
        _startInBattle = true;
    }
    // The overridden battle is its boss's practice, played on a copy of the record.
    void setPractice(bool on) { _practice = on; }
    // Skips the title and starts in the battle of the saved (or overridden) map and level.
    void setStartInBattle(bool on) { _startInBattle = on; }
    // The battle of a straight start fades in as one the garage starts does (a kept replay
    // of such a battle runs as it was played).
    void setFadeIntoBattle(bool on) { _fadeIntoBattle = on; }

    bool didFinishLaunching() override;
    void didEnterBackground() override;
    void willEnterForeground() override;
    void teardown() override;

private:
    struct Battle {
        int map;
        int level;
    };
    std::optional<Battle> _battle;
    bool _startInBattle = false;
    bool _practice = false;
    bool _fadeIntoBattle = false;
};
