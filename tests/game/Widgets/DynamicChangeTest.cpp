/*
 * Runs DynamicChange actions on bars, radial timers and labels in a test scene and checks the
 * numbers shown on the way and at the end. The count starts when the action first runs on its
 * target: a bar supplies its own current value, a label starts from zero, and in both cases the
 * start given to create is replaced. The expected values rest on the scene advancing in frames of
 * 1/60 second.
 */
#include "Widgets/DynamicChange.h"

#include "engine/progress/ProgressTimer.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/TextBMFont.h"
#include "tests/game/Widgets/WidgetScene.h"

#include <string>

namespace {

using widgets_test::WidgetScene;

// The helpers return plain references after their own pointer has gone. These stay valid because
// the scene holds the widget as a child.
class DynamicChangeTest : public WidgetScene {
protected:
    eng::ui::LoadingBar& addBar(float percent)
    {
        eng::Ptr<eng::ui::LoadingBar> bar = eng::ui::LoadingBar::create();
        bar->setPercent(percent);
        scene().addChild(bar.get());
        return *bar;
    }
    eng::ui::TextBMFont& addLabel(const std::string& text)
    {
        eng::Ptr<eng::ui::TextBMFont> label = eng::ui::TextBMFont::create();
        label->setString(text);
        scene().addChild(label.get());
        return *label;
    }
};

TEST_F(DynamicChangeTest, BarCountsFromWhatItShowsAndLandsOnTheEnd)
{
    // The fraction is cut off and not rounded: 73.6 starts the count at 73, and the 0 passed to
    // create plays no part.
    eng::ui::LoadingBar& bar = addBar(73.6f);
    eng::Ptr<DynamicChange> change = DynamicChange::create(0.5f, 0, 23, DynamicChangeType::Progress);
    bar.runAction(change);
    step();
    EXPECT_EQ(change->getFrom(), 73);
    // One frame of half a second's count down from 73 towards 23.
    EXPECT_NEAR(bar.getPercent(), 73.0f - 50.0f / 30.0f, 1e-3f);
    // 0.25 s is 15 more frames, 16 of 30 in all, so 50 * 16 / 30 = 26.67 has gone and the bar
    // shows about 46.33.
    advance(0.25f);
    EXPECT_NEAR(bar.getPercent(), 73.0f - 50.0f * 16.0f / 30.0f, 1e-3f);
    // Runs well past the end, so the exact comparison shows that the last step neither overshoots
    // nor stops short.
    advance(0.5f);
    EXPECT_FLOAT_EQ(bar.getPercent(), 23.0f);
    EXPECT_EQ(bar.getNumberOfRunningActions(), 0u);
}

TEST_F(DynamicChangeTest, RadialBarsCountToo)
{
    eng::Ptr<eng::ProgressTimer> timer = eng::ProgressTimer::create(eng::Sprite::create().get());
    ASSERT_TRUE(timer);
    timer->setPercentage(10.0f);
    scene().addChild(timer.get());
    // The 99 is a decoy start on the far side of 60; the timer itself stands at 10.
    timer->runAction(DynamicChange::create(0.2f, 99, 60, DynamicChangeType::Progress));
    advance(0.3f);
    EXPECT_FLOAT_EQ(timer->getPercentage(), 60.0f);
}

TEST_F(DynamicChangeTest, LabelCountsFromZeroWhateverFromWasGiven)
{
    eng::ui::TextBMFont& label = addLabel("999");
    eng::Ptr<DynamicChange> change = DynamicChange::create(1.0f, 50, 300, DynamicChangeType::Label);
    label.runAction(change);
    step();
    EXPECT_EQ(change->getFrom(), 0);
    EXPECT_EQ(label.getString(), "5"); // 300 / 60
    // 30 more frames make 31, at 5 per frame: 155. The old text 999 has no influence.
    advance(0.5f);
    EXPECT_EQ(label.getString(), "155");
    advance(1.0f);
    EXPECT_EQ(label.getString(), "300");
}

TEST_F(DynamicChangeTest, ReverseSwapsTheEndsAndCloneKeepsThem)
{
    // The action never runs here, so its start is still the 5 it was given and the ends can be
    // compared directly.
    eng::Ptr<DynamicChange> change = DynamicChange::create(0.7f, 5, 80, DynamicChangeType::Label);
    const auto reversed = eng::dynamicPtrCast<DynamicChange>(change->reverse());
    const auto cloned = eng::dynamicPtrCast<DynamicChange>(change->clone());
    ASSERT_TRUE(reversed);
    ASSERT_TRUE(cloned);
    struct Expected {
        const DynamicChange* action;
        int from;
        int to;
    };
    for (const Expected& e : {Expected{reversed.get(), 80, 5}, Expected{cloned.get(), 5, 80}}) {
        EXPECT_FLOAT_EQ(e.action->getDuration(), 0.7f);
        EXPECT_EQ(e.action->getType(), DynamicChangeType::Label);
        EXPECT_EQ(e.action->getFrom(), e.from);
        EXPECT_EQ(e.action->getTo(), e.to);
    }
    EXPECT_NE(cloned.get(), change.get());
}

TEST_F(DynamicChangeTest, WrongTargetIsLeftAlone)
{
    // A bar count on a label and a label count on a bar change nothing and finish.
    eng::ui::TextBMFont& label = addLabel("7");
    eng::ui::LoadingBar& bar = addBar(40.0f);
    label.runAction(DynamicChange::create(0.1f, 0, 100, DynamicChangeType::Progress));
    bar.runAction(DynamicChange::create(0.1f, 0, 100, DynamicChangeType::Label));
    advance(0.2f);
    EXPECT_EQ(label.getString(), "7");
    EXPECT_FLOAT_EQ(bar.getPercent(), 40.0f);
    // Neither count can be negative, so a sum of zero means that both actions have finished.
    EXPECT_EQ(label.getNumberOfRunningActions() + bar.getNumberOfRunningActions(), 0u);
}

} // namespace
