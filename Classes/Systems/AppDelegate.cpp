#include "Controller/PlayRules.h"
#include "Systems/AppDelegate.h"

#include "Controller/EffectManager.h"
#include "Input/BattleKeys.h"
#include "Screens/GameScene.h"
#include "Screens/LogoScene.h"
#include "Input/MenuFocus.h"
#include "Screens/SettingLayer.h"
#include "Systems/AudioHelper.h"
#include "Systems/EquipSystem.h"
#include "Systems/Global.h"
#include "Systems/JniUtility.h"
#include "Systems/LanguagePath.h"
#include "Systems/ParticleManager.h"
#include "Systems/ShotSheet.h"
#include "Systems/TaskCounter.h"

#include "engine/app/Application.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/platform/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/SpriteFrameCache.h"

namespace {

// What the title screen loads for every later screen, for a start straight in a battle.
void preloadSharedResources()
{
    eng::SpriteFrameCache* frames = eng::SpriteFrameCache::getInstance();
    frames->addSpriteFramesWithFile("anims/particles/particle.plist");
    ParticleManager* particles = ParticleManager::getInstance();
    particles->addPlistData("anims/particles/missile_flare.plist", "missileFlare");
    particles->addPlistData("anims/particles/emission_part.plist", "emissionPart");
    particles->addPlistData("anims/particles/emission.plist", "emission");
    frames->addSpriteFramesWithFile("anims/expolde.plist");
    ShotSheet::load();
    for (const char* sheet : {"ui/bullet/skills.plist", "ui/boss/lightning.plist",
                              "ui/drop/drops.plist", "ui/player/tank.plist", "ui/payUI/hand.plist"}) {
        frames->addSpriteFramesWithFile(languagePath + sheet);
    }
    EffectManager::loadEffectAnimations();
}

} // namespace

bool AppDelegate::didFinishLaunching()
{
    // The window or headless surface is the view, and the design area is fixed at
    // 800 x 480 stretched to it: the program sets both up before this call.
    eng::Director* director = eng::Director::getInstance();
    director->setAnimationInterval(1.0 / 60.0);
    director->setDisplayStats(false);

    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    languagePath = english ? "en/" : "zh/";
    JniUtility::languageSelect(english ? 1 : 0);
    eng::FileUtils::getInstance()->addSearchPath(languagePath + "ui/");

    Global::initLoadData();
    // Tasks met before they were counted (a tank owned, a map cleared) count now.
    TaskCounter::checkRecord();
    EquipSystem::loadGameItemData();
    if (_battle) {
        Global::data.curMap = _battle->map;
        Global::data.curLevel = _battle->level;
    }
    PlayRules::setPractice(_practice && _battle);
    if (PlayRules::practice()) {
        Global::beginPractice();
    }

    eng::Ptr<eng::Scene> first;
    if (_startInBattle) {
        preloadSharedResources();
        first = GameScene::createScene();
        if (first && _fadeIntoBattle) {
            eng::Ptr<eng::TransitionFade> fade = eng::TransitionFade::create(GameScene::kEnterFadeSeconds, first.get());
            first = fade.get();
        }
    } else {
        first = LogoScene::createScene();
    }
    if (!first) {
        return false;
    }
    director->runWithScene(first);
    // The mute key works on every screen.
    eng::Ptr<eng::EventListenerKeyboard> mute = eng::EventListenerKeyboard::create();
    mute->onKeyPressed = [](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Mute) {
            SettingLayer::toggleSoundAndMusic();
        }
    };
    director->getEventDispatcher()->addEventListenerWithFixedPriority(mute, 1);
    MenuFocus::getInstance().install();
    return true;
}

void AppDelegate::didEnterBackground()
{
    // Coming back, the player finds the battle waiting behind its pause dialog.
    BattleKeys::pauseRunningBattle();
    eng::Director::getInstance()->stopAnimation();
    AudioHelper::getInstance()->pauseMusic();
}

void AppDelegate::willEnterForeground()
{
    eng::Director::getInstance()->startAnimation();
    // Resumes only if the music switch is on, so a player who turned music off comes back to
    // silence.
    AudioHelper::getInstance()->resumeMusic();
}

void AppDelegate::teardown()
{
    // A practice still on keeps nothing, and the next run in this process starts clean.
    Global::saveCurrentData();
    Global::endPractice();
    PlayRules::setPractice(false);
}
