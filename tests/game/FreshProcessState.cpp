#include "Controller/BattleState.h"
#include "Screens/DailyLayer.h"
#include "Systems/AnimateHelper.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/app/Application.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/sprites/AnimationCache.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <gtest/gtest.h>

namespace {

// Every game test starts from the state a fresh process has, whatever ran before it in the
// same process: English, a default record, empty caches, the battle as at start-up. Tests
// then set what they need in their own SetUp.
class FreshProcessState : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override
    {
        languagePath = "en/";
        eng::Application::getInstance()->setCurrentLanguage(eng::LanguageType::English);
        Global::resetData();
        GameSettings::reset();
        DailyLayer::setClock({});
        BattleState::resetToProcessStart();
        AnimateHelper::destroyInstance();
        eng::SpriteFrameCache::destroyInstance();
        eng::AnimationCache::destroyInstance();
        eng::ArmatureDataManager::destroyInstance();
    }
};

[[maybe_unused]] const bool kInstalled = [] {
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    return true;
}();

} // namespace
