#pragma once

#include "engine/sprites/Sprite.h"
#include "engine/ui/Widget.h"

#include <functional>

// A volume from 0 to 100 in steps of ten: a track filled up to a knob. A finger or the mouse
// drags the knob (or clicks where it should go); the menus' keys step it left and right.
class VolumeSlider : public eng::ui::Widget {
public:
    static constexpr int kStep = 10;
    static constexpr int kMax = 100;

    using Changed = std::function<void(int value)>;

    // Null when a picture is missing. The pictures are the track, its fill and the knob.
    static eng::Ptr<VolumeSlider> create(int value, Changed changed);
    bool init() override;

    int value() const { return _value; }
    // Moves one step up (1) or down (-1); at the ends nothing changes and nobody is told.
    void step(int direction);

protected:
    void handleTouchBegan(const eng::Vec2& worldPoint) override { follow(worldPoint); }
    void handleTouchMoved(const eng::Vec2& worldPoint) override { follow(worldPoint); }

private:
    void follow(const eng::Vec2& worldPoint);
    void set(int value);
    void show();

    int _value = kMax;
    Changed _changed;
    eng::Ptr<eng::Sprite> _fill;
    eng::Ptr<eng::Sprite> _knob;
    float _trackWidth = 0.0f;
};
