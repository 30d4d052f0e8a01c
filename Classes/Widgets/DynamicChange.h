#pragma once

#include "engine/actions/Action.h"

// What a DynamicChange counts on its target.
enum class DynamicChangeType {
    Progress = 1, // a progress bar's percentage
    Label = 2,    // the number shown by a bitmap-font label
};

// Counts a display from one value to another over a duration: a bar's percentage or a
// label's number. A bar counts from whatever it shows when the action starts; a label
// always counts from 0.
class DynamicChange : public eng::ActionInterval {
public:
    static eng::Ptr<DynamicChange> create(float duration, int from, int to, DynamicChangeType type);
    bool initWithDuration(float duration, int from, int to, DynamicChangeType type);
    using eng::ActionInterval::initWithDuration;

    void startWithTarget(eng::Node* target) override;
    void update(float t) override;
    eng::Ptr<eng::Action> reverse() const override;
    eng::Ptr<eng::Action> clone() const override;

    DynamicChangeType getType() const { return _type; }
    int getFrom() const { return _from; }
    int getTo() const { return _to; }

private:
    DynamicChangeType _type = DynamicChangeType::Progress;
    int _from = 0;
    int _to = 0;
};
