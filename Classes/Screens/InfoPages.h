#pragma once

#include <array>
#include <string_view>

// Where the How to play and Credits pages put what the game writes over the pictures the
// asset generator draws for them, in design points (origin bottom left). Header only: the
// generator reads it too, so words and places cannot drift apart.
namespace InfoPages {

struct Words {
    std::string_view en;
    std::string_view zh;
};

inline constexpr float kCentreX = 400.0f;
inline constexpr float kCentreY = 240.0f;
inline constexpr int kPageWidth = 760;
inline constexpr int kPageHeight = 450;
// BACK: under the middle of the page, or under the controls box on How to play.
inline constexpr float kBackY = 50.0f;
inline constexpr float kHelpBackX = 584.0f;

// The controls box on the right of How to play: a row per game key, its name drawn in the
// picture, the keys and the pad's buttons in force written at run time.
inline constexpr float kRowTopY = 352.0f;
inline constexpr float kRowStep = 34.0f;
inline constexpr float kRowNameX = 440.0f;
inline constexpr float kKeysX = 545.0f;
inline constexpr float kKeysWidth = 110.0f;
inline constexpr float kPadX = 670.0f;
inline constexpr float kPadWidth = 60.0f;
inline constexpr std::array<Words, 8> kControlRows = {{
    {"Aim", "瞄准"},
    {"Missiles", "导弹"},
    {"Fire rain", "火雨"},
    {"Thunder", "雷霆"},
    {"Pause", "暂停"},
    {"Back", "返回"},
    {"Select", "确定"},
    {"Sound", "声音"},
}};

// The Credits page's version line, under the game's name.
inline constexpr float kVersionY = 352.0f;

} // namespace InfoPages
