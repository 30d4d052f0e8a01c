#pragma once

#include "common/Language.h"

#include <string>

namespace assetgen {

// The shared look of every screen: rounded slate panels with a light rim, bright pill
// buttons with dark outlines, round icon badges.
class UiPainter {
public:
    // clang-format off
    enum class Icon { Coin, Missile, Fire, Thunder, Pause, Cart, Gear, Wrench, List, Home, Back, Play, Plus, Lock,
                      Gift, Skull, Heart, Power, Clock, Star, Close, Retry, Check };
    // clang-format on

    static Canvas button(int w, int h, const std::string& label, const Rgba& colour, bool pressed,
                         const Language& lang);
    static Canvas iconButton(int size, Icon icon, const Rgba& colour, bool pressed);
    static Canvas panel(int w, int h, const std::string& title, const Language& lang);
    static Canvas banner(int w, int h, const std::string& text, const Rgba& colour, const Language& lang,
                         double px = 26);
    static void icon(const Canvas& c, Icon icon, double cx, double cy, double r);
    static void badge(const Canvas& c, double cx, double cy, double r, const Rgba& colour);
};

} // namespace assetgen
