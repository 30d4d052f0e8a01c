/*
 * Draws the focus mark from eight thin bars, two to a corner. init creates them once and place
 * then only moves and resizes them, from the target's world box and a looping clock.
 */
#include "Input/FocusFrame.h"

#include "Input/FocusScan.h"
#include "Input/MenuFocus.h"

#include "engine/scene/LayerColor.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrameWidth = 3.0f;
constexpr float kBracketLength = 14.0f;
constexpr float kBreathPoints = 3.0f;
constexpr float kBreathSeconds = 0.8f;
constexpr eng::Color4B kFrameColour{90, 235, 255, 255};

} // namespace

eng::Ptr<FocusFrame> FocusFrame::create() { return eng::createWithInit<FocusFrame>(); }

bool FocusFrame::init()
{
    if (!eng::Node::init()) {
        return false;
    }
    setName(MenuFocus::kFrameName);
    for (int i = 0; i < 8; ++i) {
        eng::Ptr<eng::LayerColor> bar = eng::LayerColor::create(kFrameColour, 1.0f, 1.0f);
        if (!bar) {
            return false;
        }
        addChild(bar);
    }
    return true;
}

void FocusFrame::place(const eng::Node* target, float dt)
{
    setVisible(target != nullptr);
    if (target == nullptr) {
        // The next button shown starts with the brackets at their tightest.
        _clock = 0.0f;
        return;
    }
    _clock = std::fmod(_clock + dt, kBreathSeconds);
    const float phase = _clock / kBreathSeconds;
    // A triangle wave: at 0.2 s the phase is 0.25 and breath 1.5, at 0.4 s it peaks at 3, and at
    // 0.6 s it is 1.5 again.
    const float breath = kBreathPoints * (phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f);
    const eng::Rect box = FocusScan::worldBox(*target);
    const float pad = kFrameWidth + breath;
    const float x0 = box.getMinX() - pad;
    const float y0 = box.getMinY() - pad;
    const float x1 = box.getMaxX() + pad;
    const float y1 = box.getMaxY() + pad;
    // Half the shorter side at most, so brackets on a small button meet without crossing: a side
    // of 20 gives 10, not 14.
    const float len = std::min(kBracketLength, std::min(x1 - x0, y1 - y0) / 2.0f);
    const float w = kFrameWidth;
    const eng::Rect bars[8] = {
        {x0, y1 - w, len, w}, {x0, y1 - len, w, len}, // top left
        {x1 - len, y1 - w, len, w},
        {x1 - w, y1 - len, w, len}, // top right
        {x0, y0, len, w},
        {x0, y0, w, len}, // bottom left
        {x1 - len, y0, len, w},
        {x1 - w, y0, w, len}, // bottom right
    };
    for (std::size_t i = 0; i < 8 && i < getChildren().size(); ++i) {
        eng::Node* bar = getChildren()[i].get();
        // World coordinates are used as local ones, so the frame's own space must match world
        // space.
        bar->setPosition(bars[i].origin);
        bar->setContentSize(bars[i].size);
    }
}
