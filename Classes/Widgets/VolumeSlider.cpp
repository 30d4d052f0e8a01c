/*
 * Shows a volume as a fill and a knob on a track, and turns touches and single steps into
 * multiples of kStep between 0 and kMax. Touches come in through follow() and steps through
 * step(); both end in set(), which stores a changed value, redraws with show() and then calls the
 * listener. create() sets the value and the listener only after init() has made the pictures, so
 * the first drawing tells nobody.
 */
#include "Widgets/VolumeSlider.h"

#include "Systems/LanguagePath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* kTrack = "ui/optionsUI/slider_track.png";
constexpr const char* kFill = "ui/optionsUI/slider_fill.png";
constexpr const char* kKnob = "ui/optionsUI/slider_knob.png";
// The fill sits inside the track's rim.
constexpr float kFillInset = 2.0f;

} // namespace

eng::Ptr<VolumeSlider> VolumeSlider::create(int value, Changed changed)
{
    eng::Ptr<VolumeSlider> slider = eng::createWithInit<VolumeSlider>();
    if (slider) {
        // Integer division drops the remainder before the clamp: 47 becomes 40, and 130 becomes
        // 100.
        slider->_value = std::clamp(value / kStep * kStep, 0, kMax);
        slider->_changed = std::move(changed);
        slider->show();
    }
    return slider;
}

bool VolumeSlider::init()
{
    if (!eng::ui::Widget::init()) {
        return false;
    }
    eng::Ptr<eng::Sprite> track = eng::Sprite::create(languagePath + kTrack);
    _fill = eng::Sprite::create(languagePath + kFill);
    _knob = eng::Sprite::create(languagePath + kKnob);
    if (!track || !_fill || !_knob) {
        return false;
    }
    _trackWidth = track->getContentSize().width;
    const float height = _knob->getContentSize().height;
    // The knob's half reaches past either end, so the whole knob can be touched.
    setContentSize({_trackWidth, height});
    track->setPosition(_trackWidth / 2.0f, height / 2.0f);
    _fill->setAnchorPoint({0.0f, 0.5f});
    _fill->setPosition(kFillInset, height / 2.0f);
    addChild(track);
    addChild(_fill);
    addChild(_knob);
    setTouchEnabled(true);
    // A listener makes it one of the buttons the menus' keys reach; the value itself
    // follows the touch.
    addTouchEventListener([](eng::Ref*, eng::ui::TouchEventType) {});
    return true;
}

void VolumeSlider::step(int direction) { set(_value + (direction > 0 ? kStep : -kStep)); }

void VolumeSlider::follow(const eng::Vec2& worldPoint)
{
    const float x = convertToNodeSpace(worldPoint).x;
    // A point past either end counts as that end. A share of 0.47 rounds from 4.7 to 5 steps, so
    // 50.
    const float share = std::clamp(x / _trackWidth, 0.0f, 1.0f);
    set(static_cast<int>(std::lround(share * kMax / kStep)) * kStep);
}

void VolumeSlider::set(int value)
{
    value = std::clamp(value, 0, kMax);
    if (value == _value) {
        return;
    }
    // Stored and drawn before the call, so a listener that reads value() gets the new one.
    _value = value;
    show();
    if (_changed) {
        _changed(_value);
    }
}

void VolumeSlider::show()
{
    const float share = static_cast<float>(_value) / kMax;
    // The fill grows from its left anchor: at half of a 204-wide track it is (204 - 4) / 2 = 100
    // wide.
    _fill->setScaleX(share * (_trackWidth - 2.0f * kFillInset) / _fill->getContentSize().width);
    _knob->setPosition(share * _trackWidth, getContentSize().height / 2.0f);
}
