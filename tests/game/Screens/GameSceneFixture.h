#pragma once

#include "Screens/GameScene.h"
#include "Systems/SaveRecord.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "tests/support/InputDriver.h"
#include "tests/support/ResourceFixture.h"

#include <string>

namespace scene_test {

// A battle's files in the temporary directory (searched first): a tile map of a chosen
// width, sky and middle pictures, the display layout with every named child, the gold
// digits; a default record on map 1 level 1 with the guide already seen; a recorder for
// what would be heard.
class GameSceneFixture : public testing_support::ResourceFixture {
protected:
    static constexpr float kSkyWidth = 1000.0f;
    static constexpr float kMiddleWidth = 1000.0f;

    void SetUp() override;
    void TearDown() override;

    // maps/map_N/map_N.tmx, 32-point tiles in one row.
    void writeMap(int map, int widthInPoints) const;
    void writeBattleFiles(int map, int widthInPoints) const;
    // Creates the battle scene and runs it; null when it could not be made.
    GameScene* startBattle();
    // The saved file as it is on disk now.
    SaveRecord savedRecord() const;

public:
    eng::Node* hud(const std::string& name) const;
    bool musicWas(const std::string& file, bool loop) const;

protected:
    eng::RecordingAudioEngine audio;
    testing_support::InputDriver input;
};

} // namespace scene_test
