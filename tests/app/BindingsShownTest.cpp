#include "app/BindingsShown.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

// The page is told every key of the actions that send a game key, and their pad buttons only
// while a pad is connected; a rebinding is what it is told next.
TEST(BindingsShown, EveryKeyOfTheActionsBehindAGameKeyAndThePadOnlyWithAPad)
{
    app::ControlBindings bindings;
    struct Case {
        eng::KeyCode key;
        bool pad;
        Names keys;
        Names buttons;
    };
    const Case cases[] = {
        {eng::KeyCode::Action1, false, {"1", "J"}, {}},
        {eng::KeyCode::Action1, true, {"1", "J"}, {"x"}},
        {eng::KeyCode::Back, true, {"Escape", "Backspace", "AC Back"}, {"b"}},
        {eng::KeyCode::Left, true, {"Left", "A"}, {"dpleft"}},
        {eng::KeyCode::Mute, true, {"M"}, {}},
    };
    for (const Case& c : cases) {
        const HowToPlayLayer::Bound bound = app::boundTo(bindings, c.key, c.pad);
        EXPECT_EQ(bound.keys, c.keys) << static_cast<int>(c.key);
        EXPECT_EQ(bound.pad, c.buttons) << static_cast<int>(c.key);
    }
    bindings.setKeys(app::GameAction::Skill1, {"Q"});
    bindings.setPadButtons(app::GameAction::Skill1, {"leftshoulder"});
    const HowToPlayLayer::Bound rebound = app::boundTo(bindings, eng::KeyCode::Action1, true);
    EXPECT_EQ(rebound.keys, Names{"Q"});
    EXPECT_EQ(rebound.pad, Names{"leftshoulder"});
}

} // namespace
