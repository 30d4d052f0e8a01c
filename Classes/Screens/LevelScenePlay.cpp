// The level select's ways of playing: the difficulty switch in the top bar and the PRACTICE
// BOSS button on each cleared level.
#include "Screens/LevelScene.h"

#include "Controller/PlayRules.h"
#include "Screens/GameScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameSettings.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"

#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"

#include <string>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kPracticeButton = "practiceBtn";
constexpr const char* kPracticePicture = "ui/levelUI/btn_practice.png";
constexpr const char* kPracticePressed = "ui/levelUI/btn_practice_down.png";
// Across the lower rim of the level's badge, clear of its number and of the best line.
constexpr float kPracticeLift = 16.0f;

// The switch's three places in the top bar, right of the map's title, in the order of
// `Difficulty`.
constexpr struct {
    Difficulty difficulty;
    const char* picture;
    float x;
} kSwitch[] = {{Difficulty::Easy, "easy", 536.0f}, {Difficulty::Normal, "normal", 616.0f}, {Difficulty::Hard, "hard", 696.0f}};
constexpr float kSwitchY = 36.0f;

std::string switchPicture(const char* name, bool chosen, bool pressed)
{
    return languagePath + "ui/levelUI/btn_" + name + (chosen ? "_on" : "") + (pressed ? "_down" : "") + ".png";
}

eng::Ptr<eng::Scene> practiceBattle()
{
    eng::Ptr<eng::Scene> battle = GameScene::createScene();
    eng::Ptr<eng::Scene> fade = battle ? eng::TransitionFade::create(GameScene::kEnterFadeSeconds, battle.get()) : nullptr;
    return fade ? fade : battle;
}

LevelScene::SceneFactory& practiceFactory()
{
    static LevelScene::SceneFactory factory = practiceBattle;
    return factory;
}

void playButtonSound() { AudioHelper::getInstance()->playSound(kButtonSound); }

} // namespace

void LevelScene::setPracticeScene(SceneFactory factory)
{
    practiceFactory() = factory ? std::move(factory) : SceneFactory(practiceBattle);
}

bool LevelScene::isLevelCleared(int map, int level)
{
    if (isLevelLocked(map, level)) {
        return false;
    }
    if (!isNewestLevel(map, level)) {
        return true;
    }
    // The frontier itself is cleared only once it has been won (the last level stays it).
    const LevelBests* bests = bestsOf(map, level);
    return bests != nullptr && bests->of(BestFigure::Stars).has_value();
}

void LevelScene::addDifficultySwitch()
{
    if (_topBar == nullptr) {
        return;
    }
    for (std::size_t i = 0; i < std::size(kSwitch); ++i) {
        eng::Ptr<eng::ui::Button> button = eng::ui::Button::create();
        if (!button) {
            continue;
        }
        button->setName(std::string("difficulty_") + kSwitch[i].picture);
        button->setPosition({kSwitch[i].x, kSwitchY});
        const Difficulty difficulty = kSwitch[i].difficulty;
        button->addTouchEventListener([this, difficulty](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) {
                chooseDifficulty(difficulty);
            }
        });
        _topBar->addChild(button);
        _difficultyButtons[i] = button.get();
    }
    showDifficulty();
}

void LevelScene::showDifficulty()
{
    for (std::size_t i = 0; i < std::size(kSwitch); ++i) {
        if (eng::ui::Button* button = _difficultyButtons[i]) {
            const bool chosen = PlayRules::difficulty() == kSwitch[i].difficulty;
            button->loadTextures(switchPicture(kSwitch[i].picture, chosen, false),
                                 switchPicture(kSwitch[i].picture, chosen, true), "");
        }
    }
}

void LevelScene::chooseDifficulty(Difficulty difficulty)
{
    playButtonSound();
    if (_leaving || difficulty == PlayRules::difficulty()) {
        return;
    }
    PlayRules::setDifficulty(difficulty);
    // Kept for the next start where the run keeps its settings; a failed write only loses that.
    Settings settings = GameSettings::current();
    settings.difficulty = difficulty;
    std::string error;
    GameSettings::change(settings, error);
    showDifficulty();
}

eng::ui::Button* LevelScene::getDifficultyButton(Difficulty difficulty) const
{
    for (std::size_t i = 0; i < std::size(kSwitch); ++i) {
        if (kSwitch[i].difficulty == difficulty) {
            return _difficultyButtons[i];
        }
    }
    return nullptr;
}

eng::ui::Button* LevelScene::getPracticeButton(int level) const { return shownButtonOn(level, kPracticeButton); }

void LevelScene::showPractice(int level)
{
    eng::ui::Button* button = getLevelButton(level);
    if (button == nullptr) {
        return;
    }
    const bool shown = isLevelCleared(Global::data.curMap, level);
    auto* practice = dynamic_cast<eng::ui::Button*>(button->getChildByName(kPracticeButton));
    if (practice == nullptr && shown) {
        eng::Ptr<eng::ui::Button> made =
            eng::ui::Button::create(languagePath + kPracticePicture, languagePath + kPracticePressed);
        if (!made) {
            return;
        }
        made->setName(kPracticeButton);
        made->setPosition({button->getContentSize().width / 2.0f, kPracticeLift});
        made->addTouchEventListener([this, level](eng::Ref*, eng::ui::TouchEventType type) {
            if (type == eng::ui::TouchEventType::Ended) {
                startPractice(level);
            }
        });
        button->addChild(made);
        practice = made.get();
    }
    if (practice != nullptr) {
        practice->setVisible(shown);
        practice->setTouchEnabled(shown);
    }
}

void LevelScene::startPractice(int level)
{
    if (_leaving || !isLevelCleared(Global::data.curMap, level)) {
        return;
    }
    _leaving = true;
    Global::data.curLevel = level;
    // From here the record is a copy: the practice keeps nothing of what it changes.
    PlayRules::setPractice(true);
    Global::beginPractice();
    endAnim([this] {
        if (eng::Ptr<eng::Scene> battle = practiceFactory()()) {
            eng::Director::getInstance()->replaceScene(battle.get());
        } else {
            Global::endPractice();
            PlayRules::setPractice(false);
            // Not from inside the bar's own action, which comeBack stops.
            scheduleOnce([this](float) { comeBack(); }, 0.0f, "comeBack");
        }
    });
    playButtonSound();
}
