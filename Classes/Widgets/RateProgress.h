#pragma once

#include "engine/sprites/Sprite.h"

#include <array>

// A rating bar of ten segments filling from the left. Changing the rating lights the
// segments one after another from the left and puts the others out from the right end.
class RateProgress : public eng::Sprite {
public:
    static constexpr int kSegmentCount = 10;
    static constexpr float kSegmentSpacing = 9.0f;
    static constexpr float kSegmentDelay = 0.04f;

    static eng::Ptr<RateProgress> create();
    bool init() override;

    // Counts outside 0..10 are clamped. Without animation only the stored count changes.
    void setStarRate(int count, bool animated);
    int getStarRate() const { return _starCount; }
    eng::Sprite* getSegment(int index) const;

private:
    int _starCount = 0;
    std::array<eng::Ptr<eng::Sprite>, kSegmentCount> _segments;
};
