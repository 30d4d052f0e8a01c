/*
 * Starts battles with chosen settings and measures the world boxes of named HUD nodes. One test
 * starts a fresh battle for each size and checks the boxes against fixed margins and each other;
 * the other records how two battles look when started with different settings, then switches the
 * settings under the running one and expects the same look. Settings must go through
 * GameSettings::use() before start(), or be followed by applyDrawnSettings() when a battle is
 * already running. Settings, battle state and the audio engine are shared by the whole process, so
 * the fixture resets them around each test.
 */
#include "Controller/BattleState.h"
#include "Controller/EffectManager.h"
#include "Input/FocusScan.h"
#include "Screens/GameScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/audio/RecordingAudioEngine.h"
#include "engine/labels/LabelAtlas.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "tests/support/ResourceFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// A battle of the generated game: its real display layout and pictures.
class HudSizeTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        BattleState::resetToProcessStart();
        eng::AudioEngine::setInstance(&audio);
        languagePath = "en/";
        eng::FileUtils::getInstance()->addSearchPath("en/ui/");
        Global::resetData();
        // Set after resetData(), so that the reset cannot undo it.
        Global::data.battleGuideShown = 1;
        EffectManager::loadEffectAnimations();
    }
    void TearDown() override
    {
        // A test stopped by a failed ASSERT skips its own cleanup, and the second test leaves its
        // last battle to this one. No battle may exist at all if the start failed.
        if (GameScene* battle = GameScene::getInstance()) {
            battle->cleanupGameData();
        }
        GameSettings::reset();
        BattleState::resetToProcessStart();
        ResourceFixture::TearDown();
        AudioHelper::destroyInstance();
        // The engine is a member of the fixture and dies with it, so the global pointer has to be
        // dropped first.
        eng::AudioEngine::setInstance(nullptr);
    }

    // Runs a new battle scene, or swaps it for the one already running, and gives null if the
    // scene could not be made. The instance is looked up only after two frames, so the pointer is
    // the one current once the scene has changed.
    GameScene* start()
    {
        const eng::Ptr<eng::Scene> scene = GameScene::createScene();
        if (!scene) {
            return nullptr;
        }
        eng::Director* director = eng::Director::getInstance();
        if (director->getRunningScene() == nullptr) {
            director->runWithScene(scene.get());
        } else {
            director->replaceScene(scene.get());
        }
        step(2);
        return GameScene::getInstance();
    }

    // Looks the node up afresh on each call, so a result belongs to the battle current at that
    // moment. Without a battle or a HUD root it gives null.
    eng::Node* hud(const char* name) const
    {
        GameScene* battle = GameScene::getInstance();
        return battle != nullptr && battle->getHudRoot() != nullptr ? battle->getHudRoot()->findDescendantByName(name)
                                                                    : nullptr;
    }

    eng::RecordingAudioEngine audio;

    static bool inside(const eng::Rect& inner, const eng::Rect& outer)
    {
        // Shared edges still count as inside.
        return inner.getMinX() >= outer.getMinX() && inner.getMaxX() <= outer.getMaxX() &&
               inner.getMinY() >= outer.getMinY() && inner.getMaxY() <= outer.getMaxY();
    }
    // Overlapping by more than a touch of their edges.
    static bool overlap(const eng::Rect& a, const eng::Rect& b)
    {
        // Both axes must overlap by more than half a unit: spans 0 to 10 and 9.5 to 20 pass as
        // clear, while 9.4 to 20 would not.
        return a.getMinX() < b.getMaxX() - 0.5f && b.getMinX() < a.getMaxX() - 0.5f &&
               a.getMinY() < b.getMaxY() - 0.5f && b.getMinY() < a.getMaxY() - 0.5f;
    }
};

// At each HUD size the skill column, the pause button and the combo panel grow about their
// corners of the screen: on screen, clear of each other, of the top bar's readouts and of
// the stick, their stock digits inside their buttons.
TEST_F(HudSizeTest, TheGrownButtonsAndPanelKeepClearOfEachOtherAndOfTheStick)
{
    // The round buttons' pictures keep a clear rim of a few points round their badge.
    const eng::Rect screen(-6.0f, -6.0f, 812.0f, 492.0f);
    for (const int size : {100, 125, 150}) {
        SCOPED_TRACE("HUD " + std::to_string(size) + " %");
        Settings settings;
        settings.hudSize = size;
        GameSettings::use(settings);
        GameScene* battle = start();
        ASSERT_NE(battle, nullptr);
        // The combo panel is one of the pieces that must be visible below, so the combo check runs
        // and half a second passes before anything is measured.
        battle->checkIsComb();
        advance(0.5f);
        std::vector<std::pair<std::string, eng::Rect>> pieces;
        for (const char* name : {"bulletsIcon", "firerainIcon", "thunderIcon", "mainBtn", "combBg"}) {
            eng::Node* node = hud(name);
            ASSERT_NE(node, nullptr) << name;
            ASSERT_TRUE(node->isVisible()) << name;
            pieces.emplace_back(name, FocusScan::worldBox(*node));
        }
        // The first name in the list above, bulletsIcon, so reordering that list changes what is
        // measured here.
        const eng::Rect skill = pieces.front().second;
        EXPECT_NEAR(skill.size.width, 80.0f * static_cast<float>(size) / 100.0f, 0.5f);
        // Growing about the screen's edge scales the gap as well as the button: at 150 the width
        // goes from 80 to 120 and the left gap from 10 to 15.
        EXPECT_NEAR(skill.getMinX(), 10.0f * static_cast<float>(size) / 100.0f, 0.5f) << "about the left edge";
        const eng::Rect pause = FocusScan::worldBox(*hud("mainBtn"));
        // The same from the right edge: a gap of 4 at 100 becomes 6 at 150, putting the button's
        // right side at 794.
        EXPECT_NEAR(800.0f - pause.getMaxX(), 4.0f * static_cast<float>(size) / 100.0f, 1.0f) << "about the corner";

        // These are only obstacles for the pieces; they are not compared with one another or with
        // the screen.
        std::vector<std::pair<std::string, eng::Rect>> others;
        for (const char* name : {"playerHp", "playerPower", "mapDistance", "goldBg"}) {
            others.emplace_back(name, FocusScan::worldBox(*hud(name)));
        }
        others.emplace_back("stick", FocusScan::worldBox(*battle->getStick()->getBackground()));
        others.emplace_back("stick handle", FocusScan::worldBox(*battle->getStick()->getHandle()));
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            const auto& [name, box] = pieces[i];
            // The allowed area runs from -6 to 806 across and from -6 to 486 up.
            EXPECT_TRUE(inside(box, screen)) << name;
            // Starting at i + 1 takes each pair once and never sets a piece against itself.
            for (std::size_t j = i + 1; j < pieces.size(); ++j) {
                EXPECT_FALSE(overlap(box, pieces[j].second)) << name << " and " << pieces[j].first;
            }
            for (const auto& [other, otherBox] : others) {
                EXPECT_FALSE(overlap(box, otherBox)) << name << " and " << other;
            }
        }
        for (int i = 0; i < GameScene::kSkillCount; ++i) {
            eng::ui::Widget* button = battle->getSkillButton(i);
            for (const eng::Ptr<eng::Node>& child : button->getChildren()) {
                // The stock digits are recognised by their type, so a button without such a child
                // passes unchecked.
                if (dynamic_cast<eng::LabelAtlas*>(child.get()) != nullptr) {
                    EXPECT_TRUE(inside(FocusScan::worldBox(*child), FocusScan::worldBox(*button))) << "stock " << i;
                }
            }
        }
        battle->cleanupGameData();
    }
}

// A choice changed over a running battle (an options screen opened from its pause) is
// drawn at once, as a battle started with it draws it, and back again.
TEST_F(HudSizeTest, DrawnChoicesChangedOverARunningBattleTakeEffectAtOnce)
{
    // Keeps a fixed order of names, so that two results can be compared as whole vectors.
    const auto boxes = [this] {
        std::vector<eng::Rect> out;
        for (const char* name : {"bulletsIcon", "thunderIcon", "mainBtn"}) {
            out.push_back(FocusScan::worldBox(*hud(name)));
        }
        return out;
    };
    Settings grown;
    grown.hudSize = 150;
    grown.shotColours = Settings::ShotColours::HighContrast;
    GameSettings::use(grown);
    GameScene* battle = start();
    ASSERT_NE(battle, nullptr);
    const std::vector<eng::Rect> startedGrown = boxes();
    // Held past this battle, because its texture is compared again after the sheet has been
    // changed twice.
    const eng::Ptr<eng::SpriteFrame> contrastShot = eng::SpriteFrameCache::getInstance()->findSpriteFrame("player_bullet_1_1.png");
    battle->cleanupGameData();

    GameSettings::use(Settings{});
    battle = start();
    ASSERT_NE(battle, nullptr);
    const std::vector<eng::Rect> plain = boxes();
    const eng::Ptr<eng::SpriteFrame> plainShot = eng::SpriteFrameCache::getInstance()->findSpriteFrame("player_bullet_1_1.png");
    ASSERT_TRUE(contrastShot && plainShot);
    // If both sheets shared a texture, the texture checks below would pass without any change
    // having happened.
    EXPECT_NE(contrastShot->getTexture(), plainShot->getTexture());

    GameSettings::use(grown);
    // No new battle is started here: the plain one still running must take on the grown look.
    battle->applyDrawnSettings();
    EXPECT_TRUE(boxes() == startedGrown);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->findSpriteFrame("player_bullet_1_1.png")->getTexture(),
              contrastShot->getTexture());
    // Going back shows that nothing builds up: a resize working from the current boxes, not the
    // original ones, would miss the plain boxes.
    GameSettings::use(Settings{});
    battle->applyDrawnSettings();
    EXPECT_TRUE(boxes() == plain);
    EXPECT_EQ(eng::SpriteFrameCache::getInstance()->findSpriteFrame("player_bullet_1_1.png")->getTexture(),
              plainShot->getTexture());
}

} // namespace
