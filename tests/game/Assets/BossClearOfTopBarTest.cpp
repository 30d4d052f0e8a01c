#include "Entities/Boss1.h"
#include "Entities/Boss2.h"
#include "Entities/Boss3.h"
#include "Entities/Boss4.h"
#include "Entities/Boss5.h"
#include "Entities/Boss6.h"
#include "Screens/GameScene.h"
#include "Systems/LanguagePath.h"

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Scene.h"
#include "engine/sprites/Sprite.h"
#include "engine/ui/LayoutLoader.h"
#include "tests/support/ResourceFixture.h"

#include <algorithm>
#include <functional>
#include <string>

namespace {

using testing_support::RecordingRenderer;

class BossClearOfTopBarTest : public testing_support::ResourceFixture {
protected:
    void SetUp() override
    {
        ResourceFixture::SetUp();
        languagePath = "en/";
        eng::FileUtils::getInstance()->setSearchPaths({"en/ui/"});
        eng::ArmatureDataManager::destroyInstance();
    }
    void TearDown() override
    {
        eng::ArmatureDataManager::destroyInstance();
        ResourceFixture::TearDown();
    }

    // The lowest point of the top bar's panel in the generated battle display.
    static float barBottom()
    {
        const eng::Ptr<eng::Node> hud = eng::ui::LayoutLoader::createNode("en/ui/csb/mainUI.csb");
        eng::Node* bar = hud ? hud->findDescendantByName("mainBg") : nullptr;
        EXPECT_NE(bar, nullptr);
        return bar != nullptr ? bar->getBoundingBox().getMinY() : 0.0f;
    }

    // The highest drawn corner of the boss, its bones and guns included.
    static float drawnTop(eng::Node& boss)
    {
        RecordingRenderer drawn;
        testing_support::drawTree(boss, drawn);
        float top = -1.0e9f;
        for (const auto& call : drawn.calls) {
            for (const eng::Vertex& v : call.vertices) {
                top = std::max(top, v.position.y);
            }
        }
        return top;
    }
};

// Every boss, over its whole patrol (entry done, hover, wing rocking and attack movement
// included), stays below the top bar, so the fight is never half hidden.
TEST_F(BossClearOfTopBarTest, everyBossPatrolsBelowTheTopBar)
{
    ASSERT_TRUE(std::filesystem::is_directory(assetDir()));
    const float bottom = barBottom();
    const std::function<eng::Ptr<Boss>()> makers[] = {
        // clang-format off
        [] { return Boss1::create(); }, [] { return Boss2::create(); }, [] { return Boss3::create(); },
        [] { return Boss4::create(); }, [] { return Boss5::create(); }, [] { return Boss6::create(); },
        // clang-format on
    };
    const eng::Ptr<eng::Scene> scene = eng::Scene::create();
    director().runWithScene(scene.get());
    step();
    int number = 0;
    for (const auto& make : makers) {
        ++number;
        eng::Ptr<Boss> boss = make();
        ASSERT_TRUE(boss) << number;
        scene->addChild(boss);
        boss->reset();
        // No shooting: only the flight and the hover are measured.
        boss->unscheduleAllCallbacks();
        advance(5.0f);
        float highest = -1.0e9f;
        for (int frame = 0; frame < 600; frame += 5) {
            if (frame % 120 == 0) {
                // Its attack movement now and then, as its guns would play it.
                for (const eng::Ptr<eng::Node>& child : boss->getChildren()) {
                    if (auto* skeleton = dynamic_cast<eng::Armature*>(child.get())) {
                        skeleton->getAnimation()->play("attack");
                    }
                }
            }
            highest = std::max(highest, drawnTop(*boss));
            step(5);
        }
        EXPECT_GT(highest, 200.0f) << "boss " << number << " drew nothing";
        EXPECT_LT(highest, bottom) << "boss " << number;
        boss->removeFromParentAndCleanup(true);
    }
}

// The aiming scope starts in plain view too, below the bar.
TEST_F(BossClearOfTopBarTest, theScopeStartsBelowTheTopBar)
{
    const eng::Ptr<eng::Sprite> scope = eng::Sprite::create("en/ui/mainUI/icon_scope.png");
    ASSERT_TRUE(scope);
    EXPECT_LT(GameScene::kScopePoint.y + scope->getContentSize().height / 2.0f, barBottom());
}

} // namespace
