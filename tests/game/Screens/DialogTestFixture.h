#pragma once

#include "tests/game/Screens/HudTestFixture.h"

#include "Controller/BattleState.h"
#include "Controller/BulletController.h"
#include "Controller/DropController.h"
#include "Controller/EffectController.h"
#include "Controller/EnemyController.h"
#include "Screens/GameScene.h"

#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/ui/TextBMFont.h"

#include <gtest/gtest.h>

#include <string>

namespace scene_test {

// A running battle whose dialogs come from the generated layouts, with a garage stand-in
// that notes what the battle looked like when it was asked for.
class DialogTestFixture : public HudTestFixture {
protected:
    struct GarageCall {
        int calls = 0;
        bool battleForgotten = false;
        bool controllersEmpty = false;
        int map = 0;
        int level = 0;
    };

    void SetUp() override
    {
        HudTestFixture::SetUp();
        GameScene::setGarageScene([this] {
            ++garage.calls;
            garage.battleForgotten = GameScene::getInstance() == nullptr;
            garage.controllersEmpty = BattleState::current().bullet.playerbullets.empty() &&
                                      BattleState::current().bullet.emenysbullets.empty() && BattleState::current().enemy.enemies.empty() &&
                                      BattleState::current().drop.drops.empty() && BattleState::current().effect.effects.empty();
            garage.map = Global::data.curMap;
            garage.level = Global::data.curLevel;
            garageScene = eng::Scene::create();
            return garageScene;
        });
    }

    void TearDown() override
    {
        GameScene::setGarageScene(nullptr);
        GameScene::setLevelScene(nullptr);
        garageScene = nullptr;
        HudTestFixture::TearDown();
    }

    // Taps a named widget of a dialog once it has grown to full size.
    void tapIn(eng::Node* dialog, const std::string& name)
    {
        ASSERT_NE(dialog, nullptr);
        eng::Node* button = dialog->findDescendantByName(name);
        ASSERT_NE(button, nullptr) << name;
        input.tap(testing_support::InputDriver::centreOf(*button));
    }

    static std::string text(eng::Node* dialog, const std::string& name)
    {
        const auto* label = dialog != nullptr ? dynamic_cast<eng::ui::TextBMFont*>(dialog->findDescendantByName(name))
                                              : nullptr;
        return label != nullptr ? label->getString() : "<missing>";
    }

    // The dialog on top of the battle's overlay, or null.
    static eng::Node* topView(const GameScene& battle)
    {
        const auto& views = battle.getGuideLayer()->getViews();
        return views.empty() ? nullptr : views.back().get();
    }

    // The scene a fade started by the battle is heading for, or null.
    eng::Scene* fadingTo()
    {
        auto* fade = dynamic_cast<eng::TransitionFade*>(director().getRunningScene());
        return fade != nullptr ? fade->getInScene() : nullptr;
    }

    // Kills the tank; the next frame brings the relive offer.
    void loseTank(GameScene& battle)
    {
        battle.getTank()->setProtectTime(0.0f);
        battle.getTank()->hurt(battle.getTank()->getMaxHp() + 1.0f);
        step(1);
    }

    GarageCall garage;
    eng::Ptr<eng::Scene> garageScene;
};

} // namespace scene_test
