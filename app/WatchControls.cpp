/*
 * Turns key presses into two pieces of state, a speed index and a pause flag, which pace() then
 * reads to scale the steps asked for. The badge is looked up by name in the running scene each
 * time pace() runs, so a newly running scene gets its own and no pointer is kept between frames.
 */
#include "app/WatchControls.h"

#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"
#include "engine/app/Application.h"
#include "engine/labels/LabelBMFont.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <cstdio>

namespace app {

namespace {

constexpr const char* kBadgeName = "replayBadge";
constexpr const char* kBadgeFont = "ui/common/task.fnt";
constexpr int kBadgeZOrder = 10000;
// Centred under the battle's top bar, clear of its gauges.
constexpr float kBadgeDrop = 44.0f;

} // namespace

bool WatchControls::take(const TouchInput& input)
{
    if (input.phase != TouchPhase::KeyDown) {
        return true;
    }
    switch (static_cast<eng::KeyCode>(input.id)) {
    case eng::KeyCode::Pause:
    case eng::KeyCode::Enter:
        _paused = !_paused;
        break;
    case eng::KeyCode::Action1:
    case eng::KeyCode::Action2:
    case eng::KeyCode::Action3:
        // Relies on the three skill key codes being consecutive: the third gives index 2, which is
        // x4.
        _speed = static_cast<std::size_t>(input.id - static_cast<int>(eng::KeyCode::Action1));
        break;
    case eng::KeyCode::Right:
        _speed = std::min(_speed + 1, kSpeeds.size() - 1);
        break;
    case eng::KeyCode::Left:
        // The index is unsigned, so stepping below 0 would wrap and read outside kSpeeds.
        _speed = _speed > 0 ? _speed - 1 : 0;
        break;
    case eng::KeyCode::Back:
        eng::Director::getInstance()->end();
        break;
    default:
        break;
    }
    return true;
}

int WatchControls::pace(int steps)
{
    // Runs before the pause check, so the badge still changes while no steps run. Two steps at x4
    // become 8.
    showBadge();
    return _paused ? 0 : steps * speed();
}

void WatchControls::showBadge()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return;
    }
    auto* badge = dynamic_cast<eng::LabelBMFont*>(scene->getChildByName(kBadgeName));
    if (badge == nullptr) {
        eng::Ptr<eng::LabelBMFont> made = eng::LabelBMFont::create("", languagePath + kBadgeFont);
        if (!made) {
            return;
        }
        made->setName(kBadgeName);
        made->setAnchorPoint({0.5f, 1.0f});
        const eng::Size area = eng::Director::getInstance()->getVisibleSize();
        made->setPosition({area.width / 2.0f, area.height - kBadgeDrop});
        scene->addChild(made, kBadgeZOrder);
        badge = made.get();
    }
    const bool english = eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English;
    const GameTexts::Text& text = _paused ? GameTexts::kReplayPaused : GameTexts::kReplayBadge;
    char line[64];
    // The chosen text is itself the format string, so it may use at most one conversion, for an
    // int.
    std::snprintf(line, sizeof line, std::string(english ? text.en : text.zh).c_str(), speed());
    badge->setString(line);
}

} // namespace app
