/*
 * Moves a bar's percentage or a label's number in a straight line between two whole values while
 * an interval action runs. startWithTarget settles the starting value, then update computes the
 * value for the current fraction and hands it to a write helper. The helpers pick the widget class
 * by dynamic_cast, so a target of another class is left unchanged.
 */
#include "Widgets/DynamicChange.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/progress/ProgressTimer.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"

#include <cstdio>

namespace {

// Bars come from layout files (loading bars) or are built in code (progress timers).
bool readPercent(const eng::Node* target, float& percent)
{
    if (const auto* bar = dynamic_cast<const eng::ui::LoadingBar*>(target)) {
        percent = bar->getPercent();
        return true;
    }
    if (const auto* timer = dynamic_cast<const eng::ProgressTimer*>(target)) {
        percent = timer->getPercentage();
        return true;
    }
    return false;
}

void writePercent(eng::Node* target, float percent)
{
    if (auto* bar = dynamic_cast<eng::ui::LoadingBar*>(target)) {
        bar->setPercent(percent);
    } else if (auto* timer = dynamic_cast<eng::ProgressTimer*>(target)) {
        timer->setPercentage(percent);
    }
}

void writeText(eng::Node* target, const std::string& text)
{
    if (auto* widget = dynamic_cast<eng::ui::TextBMFont*>(target)) {
        widget->setString(text);
    } else if (auto* label = dynamic_cast<eng::LabelBMFont*>(target)) {
        label->setString(text);
    }
}

} // namespace

eng::Ptr<DynamicChange> DynamicChange::create(float duration, int from, int to, DynamicChangeType type)
{
    eng::Ptr<DynamicChange> action(new DynamicChange());
    if (!action->initWithDuration(duration, from, to, type)) {
        return nullptr;
    }
    return action;
}

bool DynamicChange::initWithDuration(float duration, int from, int to, DynamicChangeType type)
{
    if (!eng::ActionInterval::initWithDuration(duration)) {
        return false;
    }
    _from = from;
    _to = to;
    _type = type;
    return true;
}

void DynamicChange::startWithTarget(eng::Node* target)
{
    eng::ActionInterval::startWithTarget(target);
    if (_type == DynamicChangeType::Progress) {
        float percent = 0.0f;
        if (readPercent(target, percent)) {
            // The fraction is cut off, so a bar at 37.8 counts from 37. If the target is no bar,
            // the start given at creation stays.
            _from = static_cast<int>(percent);
        }
    } else {
        _from = 0;
    }
}

void DynamicChange::update(float t)
{
    // With _from 20 and _to 80, t = 0.25 gives 20 + 60 * 0.25 = 35. A falling count works the same
    // way, the difference then being negative.
    const float value = static_cast<float>(_from) + static_cast<float>(_to - _from) * t;
    if (_type == DynamicChangeType::Progress) {
        writePercent(_target, value);
        return;
    }
    char text[32];
    // Rounds to a whole number instead of truncating: 2.6 shows as 3.
    std::snprintf(text, sizeof text, "%.0f", static_cast<double>(value));
    writeText(_target, text);
}

eng::Ptr<eng::Action> DynamicChange::reverse() const { return create(_duration, _to, _from, _type); }

eng::Ptr<eng::Action> DynamicChange::clone() const { return create(_duration, _from, _to, _type); }
