// The garage's entrance and exit: its panels slide in from the edges and out again.
#include "Screens/EquipScene.h"

#include "engine/actions/Actions.h"

#include <utility>

namespace {

eng::Node* child(const eng::Node* parent, const char* name)
{
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

// The panel ends where the layout put it: one at x = 100 with kLeft jumps to -100, then moves +200
// back to 100. The current position is taken as the resting place, so this must not be called
// while the panel is still sliding.
void slideIn(eng::Node* panel, const eng::Vec2& offset, float delay)
{
    if (panel == nullptr) {
        return;
    }
    // Shifted before any delay, so a delayed panel waits out of place instead of showing first and
    // then jumping.
    panel->setPosition(panel->getPosition() + offset);
    eng::Ptr<eng::ActionInterval> move = eng::EaseBackOut::create(eng::MoveBy::create(0.5f, -offset));
    if (delay > 0.0f) {
        panel->runAction(eng::Sequence::create(eng::DelayTime::create(delay), move));
    } else {
        panel->runAction(move);
    }
}

eng::Ptr<eng::ActionInterval> slideOut(const eng::Vec2& offset)
{
    return eng::EaseBackOut::create(eng::MoveBy::create(0.5f, offset));
}

constexpr eng::Vec2 kUp{0.0f, 100.0f};
constexpr eng::Vec2 kDown{0.0f, -100.0f};
constexpr eng::Vec2 kLeft{-200.0f, 0.0f};
constexpr eng::Vec2 kRight{200.0f, 0.0f};

} // namespace

void EquipScene::startAnim()
{
    const eng::Node* root = _root.get();
    slideIn(child(root, "equipTopBg"), kUp, 0.0f);
    slideIn(child(root, "equipBottomLeftBg"), kDown, 0.0f);
    slideIn(child(root, "equipBottomRightBg"), kDown, 0.0f);
    // Half a second is also the length of one slide, so the side panels start as the first three
    // land.
    slideIn(child(root, "equipMiddleLeftBg"), kLeft, 0.5f);
    slideIn(child(root, "tankInfoBg"), kRight, 0.5f);
}

void EquipScene::endAnim(std::function<void()> callback)
{
    const eng::Node* root = _root.get();
    for (const auto& [name, offset] : {std::pair{"equipBottomLeftBg", kDown}, std::pair{"equipBottomRightBg", kDown},
                                       std::pair{"equipMiddleLeftBg", kLeft}, std::pair{"tankInfoBg", kRight}}) {
        if (eng::Node* panel = child(root, name)) {
            panel->runAction(slideOut(offset));
        }
    }
    // The callback hangs on the top panel alone, since the other slides start in the same call and
    // last just as long. Without that panel there is nothing to wait for, so it is called at once.
    eng::Node* top = child(root, "equipTopBg");
    if (top == nullptr) {
        if (callback) {
            callback();
        }
        return;
    }
    top->runAction(eng::Sequence::create(slideOut(kUp), eng::CallFunc::create([callback] {
                                             if (callback) {
                                                 callback();
                                             }
                                         })));
}
