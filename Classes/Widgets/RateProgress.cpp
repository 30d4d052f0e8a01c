/*
 * Builds a row of hidden segments once, then shows or hides them by giving each its own delayed
 * action. setStarRate addresses every segment on each animated call, whatever the previous rating
 * was, so the result depends only on the new count.
 */
#include "Widgets/RateProgress.h"

#include "Systems/LanguagePath.h"

#include "engine/actions/Actions.h"

#include <algorithm>

namespace {

constexpr const char* kSegmentPicture = "ui/equipUI/rate_progress.png";

// A segment without its picture still takes part, so the bar's logic holds; the
// missing name is recorded by the sprite.
eng::Ptr<eng::Sprite> makeSegment()
{
    eng::Ptr<eng::Sprite> segment = eng::Sprite::create(languagePath + kSegmentPicture);
    return segment ? segment : eng::Sprite::create();
}

void runAfter(eng::Sprite& segment, float delay, eng::Ptr<eng::FiniteTimeAction> change)
{
    // Cancels a change still waiting from an earlier call; otherwise an old Show could fire after
    // the new Hide and leave the segment in the wrong state.
    segment.stopAllActions();
    segment.runAction(eng::Sequence::create(eng::DelayTime::create(delay), change));
}

} // namespace

eng::Ptr<RateProgress> RateProgress::create() { return eng::createWithInit<RateProgress>(); }

bool RateProgress::init()
{
    if (!eng::Sprite::init()) {
        return false;
    }
    for (int i = 0; i < kSegmentCount; ++i) {
        eng::Ptr<eng::Sprite> segment = makeSegment();
        if (!segment) {
            return false;
        }
        segment->setAnchorPoint({0.5f, 0.0f});
        segment->setPosition(kSegmentSpacing * static_cast<float>(i), 0.0f);
        addChild(segment.get(), 0);
        // Matches the initial count of 0.
        segment->setVisible(false);
        _segments[static_cast<std::size_t>(i)] = segment;
    }
    return true;
}

eng::Sprite* RateProgress::getSegment(int index) const
{
    if (index < 0 || index >= kSegmentCount) {
        return nullptr;
    }
    return _segments[static_cast<std::size_t>(index)].get();
}

void RateProgress::setStarRate(int count, bool animated)
{
    _starCount = std::clamp(count, 0, kSegmentCount);
    if (!animated) {
        return;
    }
    for (int i = 0; i < _starCount; ++i) {
        runAfter(*getSegment(i), kSegmentDelay * static_cast<float>(i), eng::Show::create());
    }
    // Runs alongside the loop above, not after it. For a count of 7, segments 0 to 6 show at 0 to
    // 0.24 s, while 9, 8 and 7 hide at 0.04, 0.08 and 0.12 s.
    for (int i = kSegmentCount - 1; i >= _starCount; --i) {
        runAfter(*getSegment(i), kSegmentDelay * static_cast<float>(kSegmentCount - i), eng::Hide::create());
    }
}
