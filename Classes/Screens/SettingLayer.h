#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"

#include <functional>
#include <string>

// The settings popup: a sound-effect switch, a background-music switch and a close button.
// Each switch flips its byte of the saved record and the audio helper's switch together.
// The record is not saved here; the next save of any screen stores the two bytes.
class SettingLayer : public eng::Layer {
public:
    // Called with the pressed button's name ("closeBtn") when the popup is closed.
    using Callback = std::function<void(const std::string& buttonName)>;

    static constexpr float kGrowDuration = 0.5f;

    // Null when the layout, its "setting_bg" panel or one of its three controls is missing.
    static eng::Ptr<SettingLayer> create(Callback callback = {});
    bool init() override;
    // Listens for the switches changing while open, so the mute key shows at once.
    void onEnter() override;
    void onExit() override;

    // Without a callback, closing takes the popup off its parent.
    void setCallback(Callback callback) { _callback = std::move(callback); }

    // The mute key: both switches off when either is on, else both on, saved in the record
    // like a touch on the switches; every open settings popup shows it.
    static void toggleSoundAndMusic();

    // Shows both switches from the record and pauses or resumes the music to match.
    void refreshBtnState();
    // Handler of every child of "setting_bg"; acts on touch ended only.
    void onSettingCallBack(eng::Ref* sender, eng::ui::TouchEventType type);

    eng::Node* getSettingBg() const { return _settingBg; }
    eng::ui::ImageView* getSoundButton() const { return _soundBtn; }
    eng::ui::ImageView* getMusicButton() const { return _musicBtn; }
    eng::ui::Widget* getCloseButton() const { return _closeBtn; }

private:
    void close(const std::string& buttonName);

    Callback _callback;
    eng::Ptr<eng::Node> _root;
    // Children of _root, which keeps them.
    eng::Node* _settingBg = nullptr;
    eng::ui::ImageView* _soundBtn = nullptr;
    eng::ui::ImageView* _musicBtn = nullptr;
    eng::ui::Widget* _closeBtn = nullptr;
};
