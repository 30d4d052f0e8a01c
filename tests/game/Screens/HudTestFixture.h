#pragma once

#include "tests/game/Screens/GameSceneFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Screens/PayLayer.h"
#include "Systems/EquipSystem.h"
#include "Systems/Global.h"

#include "engine/renderer/Texture2D.h"
#include "engine/sprites/SpriteFrame.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace scene_test {

// A running battle with the display's pictures, the skills' frames and sounds, the item
// table of the offers, and a kill clock the test moves.
class HudTestFixture : public GameSceneFixture {
protected:
    void SetUp() override
    {
        GameSceneFixture::SetUp();
        writeBattleFiles(1, 4800);
        for (const char* picture : {"ui/mainUI/comb_number_bar.png", "ui/common/ui_cold_mask.png",
                                    "ui/mainUI/while_line.png", "ui/levelUI/ui_title_bg.png",
                                    "ui/levelUI/title_map_1.png", "ui/levelUI/ui_title_level_1.png"}) {
            writeFile(std::string("en/") + picture, testing_support::solidPng(200, 29));
        }
        for (const char* sound : {"button", "skill_thunder", "big_explode"}) {
            // Three bytes are enough, since the tests count sounds by file name and not by what is
            // heard.
            writeFile(std::string("sounds/") + sound + ".mp3", "ID3");
        }
        registerFrame("player_missile_1.png");
        registerFrames("firerain_%d.png", 1, 6);
        registerFrames("thunder_ball_%d.png", 1, 10);
        registerFrames("rush_time_%d.png", 1, 7);
        EquipSystem::loadGameItemData();
        GameScene::setKillClock([this] { return clock; });
        // Two of each, so a skill can be used, cool down and be used again before its stock is
        // empty.
        Global::data.bulletsNum = 2;
        Global::data.fireRainNum = 2;
        Global::data.thunderNum = 2;
    }

    void TearDown() override
    {
        // The clock function reads a member of this fixture, so it is taken away while the fixture
        // still exists.
        GameScene::setKillClock(nullptr);
        GameSceneFixture::TearDown();
    }

    static void registerFrame(const std::string& name)
    {
        // A 4 by 4 picture at four bytes a pixel, 64 bytes in all, each at 255: plain opaque
        // white.
        std::vector<std::uint8_t> pixels(4 * 4 * 4, 255);
        eng::Ptr<eng::Texture2D> texture = eng::Texture2D::createWithRGBA(4, 4, std::move(pixels), name);
        eng::SpriteFrameCache::getInstance()->addSpriteFrame(
            eng::SpriteFrame::createWithTexture(texture, eng::Rect(0.0f, 0.0f, 4.0f, 4.0f)), name);
    }

    // The format must take exactly one int, and last is included: firerain_%d.png from 1 to 6
    // gives six frames. A name is cut off after 63 characters.
    static void registerFrames(const char* format, int first, int last)
    {
        for (int i = first; i <= last; ++i) {
            char name[64];
            std::snprintf(name, sizeof name, format, i);
            registerFrame(name);
        }
    }

    // Returns null if no battle could be started, so callers assert on it in SetUp, which keeps
    // the test body from running without one. The single step lets the display go through its
    // first frame before a test looks at it.
    GameScene* start()
    {
        GameScene* battle = startBattle();
        if (battle != nullptr) {
            // Nothing may end the battle while a test looks at its display.
            battle->getTank()->setProtectTime(1000.0f);
            step(1);
        }
        return battle;
    }

    // Taps the centre of a display button, as the player would.
    void tapButton(const std::string& name)
    {
        eng::Node* button = hud(name);
        // A missing button is reported as a failure, but this leaves only the helper; the calling
        // test runs on.
        ASSERT_NE(button, nullptr) << name;
        input.tap(testing_support::InputDriver::centreOf(*button));
    }

    // Whether a display button takes touches; false when it is missing.
    bool enabled(const std::string& name) const
    {
        const auto* button = dynamic_cast<eng::ui::Widget*>(hud(name));
        return button != nullptr && button->isEnabled();
    }

    static int bulletsOfType(int type)
    {
        // Reads the current battle's list, so shots that the frame pass has removed are no longer
        // counted.
        const auto& list = BattleState::current().bullet.playerbullets;
        return static_cast<int>(
            std::count_if(list.begin(), list.end(), [type](const eng::Ptr<Bullet>& b) { return b->type == type; }));
    }

    int soundsPlayed(const std::string& file) const
    {
        const std::vector<std::string> played = audio.effectsPlayed();
        return static_cast<int>(std::count(played.begin(), played.end(), file));
    }

    void tapOk(const PayLayer& dialog) { input.tap(testing_support::InputDriver::centreOf(*dialog.getOkButton())); }
    void tapClose(const PayLayer& dialog)
    {
        input.tap(testing_support::InputDriver::centreOf(*dialog.getCloseButton()));
    }

    // Starts far from zero, because a lastKillTime of 0.0 is what a finished chain leaves behind;
    // a kill at time 0 would look the same.
    double clock = 1000.0;
};

} // namespace scene_test
