/*
 * Runs the settings popup: a touch flips a byte in the global save record, passes it to the audio
 * helper and posts a notification. The popup observes that same notification while entered, and
 * its refresh redraws both switches from the record and pauses or resumes the music. The record is
 * therefore the one source of state, and the mute toggle, which needs no popup, reaches an open
 * one by the same path. Closing hands the button's name to the opener, or removes the popup when
 * there is no callback.
 */
#include "Screens/SettingLayer.h"

#include "Systems/AudioHelper.h"
#include "Systems/Global.h"
#include "Systems/LanguagePath.h"
#include "Systems/Notifications.h"

#include "engine/actions/EaseActions.h"
#include "engine/actions/ScaleActions.h"
#include "engine/events/NotificationCenter.h"
#include "engine/ui/LayoutLoader.h"

namespace {

constexpr const char* kLayout = "ui/csb/settingUI.csb";
constexpr const char* kSwitchOn = "ui/settingUI/switch_on.png";
constexpr const char* kSwitchOff = "ui/settingUI/switch_off.png";
constexpr const char* kButtonSound = "sounds/button.mp3";

void showSwitch(eng::ui::ImageView& button, bool on)
{
    button.loadTexture(languagePath + (on ? kSwitchOn : kSwitchOff));
}

// A damaged byte other than 0 or 1 counts as on, so one touch turns it off.
std::uint8_t flipped(std::uint8_t value) { return value != 0 ? 0 : 1; }

} // namespace

eng::Ptr<SettingLayer> SettingLayer::create(Callback callback)
{
    eng::Ptr<SettingLayer> layer = eng::createWithInit<SettingLayer>();
    if (layer) {
        layer->setCallback(std::move(callback));
    }
    return layer;
}

// The controls are found by name and type, so a layout that renames one or makes a switch
// something other than an ImageView fails here and create returns null.
bool SettingLayer::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    _root = eng::ui::LayoutLoader::createNode(languagePath + kLayout);
    if (!_root) {
        return false;
    }
    _settingBg = _root->getChildByName("setting_bg");
    if (_settingBg == nullptr) {
        return false;
    }
    _soundBtn = dynamic_cast<eng::ui::ImageView*>(_settingBg->getChildByName("soundBtn"));
    _musicBtn = dynamic_cast<eng::ui::ImageView*>(_settingBg->getChildByName("musicBtn"));
    _closeBtn = dynamic_cast<eng::ui::Widget*>(_settingBg->getChildByName("closeBtn"));
    // A popup without its switches is pointless, and one without its close button could never leave.
    if (_soundBtn == nullptr || _musicBtn == nullptr || _closeBtn == nullptr) {
        return false;
    }

    // Starts at nothing and grows to full size; the back easing overshoots 1 a little before
    // settling.
    _settingBg->setScale(0.0f);
    _settingBg->runAction(eng::EaseBackOut::create(eng::ScaleTo::create(kGrowDuration, 1.0f)));
    addChild(_root);

    // Children other than the three known controls get the handler too; a touch on them changes
    // nothing and just plays the click.
    for (const auto& child : _settingBg->getChildren()) {
        if (auto* widget = dynamic_cast<eng::ui::Widget*>(child.get())) {
            // The switches are plain pictures, which take no touches until told to.
            widget->setTouchEnabled(true);
            widget->addTouchEventListener(
                [this](eng::Ref* sender, eng::ui::TouchEventType type) { onSettingCallBack(sender, type); });
        }
    }
    // Also acts on the music, so merely opening the popup brings playback in line with the record.
    refreshBtnState();
    return true;
}

void SettingLayer::toggleSoundAndMusic()
{
    SaveRecord& record = Global::data;
    // The condition covers both bytes: sound 1 and music 0 give 0, so both go off, and the next
    // press finds 0 and 0 and turns both on. Mixed switches are not restored.
    const std::uint8_t on = record.soundOn != 0 || record.musicOn != 0 ? 0 : 1;
    record.soundOn = on;
    record.musicOn = on;
    AudioHelper* audio = AudioHelper::getInstance();
    audio->setSoundOn(on != 0);
    audio->setMusicOn(on != 0);
    // Done here as well as in refreshBtnState, because there may be no popup open to hear the
    // notification.
    if (on != 0) {
        audio->resumeMusic();
    } else {
        audio->pauseMusic();
    }
    eng::NotificationCenter::getInstance()->postNotification(kSoundSwitchNotify);
}

void SettingLayer::onEnter()
{
    eng::Layer::onEnter();
    eng::NotificationCenter::getInstance()->addObserver(
        this, [this](eng::Ref*) { refreshBtnState(); },
        kSoundSwitchNotify);
}

// The observer's lambda holds this, so it has to be removed here; otherwise a later notification
// would call into a popup that may be gone.
void SettingLayer::onExit()
{
    eng::NotificationCenter::getInstance()->removeObserver(this, kSoundSwitchNotify);
    eng::Layer::onExit();
}

// Reads the record and never writes it, so repeated calls leave the switches as they are.
void SettingLayer::refreshBtnState()
{
    AudioHelper* audio = AudioHelper::getInstance();
    showSwitch(*_soundBtn, Global::data.soundOn != 0);
    const bool musicOn = Global::data.musicOn != 0;
    if (musicOn) {
        audio->resumeMusic();
    } else {
        audio->pauseMusic();
    }
    showSwitch(*_musicBtn, musicOn);
}

void SettingLayer::onSettingCallBack(eng::Ref* sender, eng::ui::TouchEventType type)
{
    if (type != eng::ui::TouchEventType::Ended) {
        return;
    }
    // The opener's callback may pop and release this popup.
    const eng::Ptr<SettingLayer> keepAlive(this);
    SaveRecord& record = Global::data;
    if (sender == _soundBtn) {
        record.soundOn = flipped(record.soundOn);
        AudioHelper::getInstance()->setSoundOn(record.soundOn != 0);
        // The picture is not changed here: the posted notification leads back to refreshBtnState.
        // The byte must be flipped before this, or the old state would be drawn.
        eng::NotificationCenter::getInstance()->postNotification(kSoundSwitchNotify);
    } else if (sender == _musicBtn) {
        record.musicOn = flipped(record.musicOn);
        AudioHelper::getInstance()->setMusicOn(record.musicOn != 0);
        // For music this step also does the pausing or resuming, through the same refresh.
        eng::NotificationCenter::getInstance()->postNotification(kSoundSwitchNotify);
    } else if (sender == _closeBtn) {
        close(_closeBtn->getName());
    }
    // After the flip, so turning sounds off is already silent.
    AudioHelper::getInstance()->playSound(kButtonSound);
}

void SettingLayer::close(const std::string& buttonName)
{
    if (_callback) {
        // Calls a copy, since the opener may replace or destroy _callback while it is still
        // running.
        const Callback callback = _callback;
        callback(buttonName);
    } else {
        // With no opener to answer to, the popup takes itself down; the caller's keepAlive holds
        // it until the handler has returned.
        removeFromParent();
    }
}
