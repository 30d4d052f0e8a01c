#include "ui/OptionsScreen.h"

#include "ui/UiKit.h"
#include "ui/UiPainter.h"

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;

// Both screens fill nearly the whole play area, over whatever opened them.
constexpr int kPanelW = 780;
constexpr int kPanelH = 464;

// A panel with its two columns' backs.
Canvas screenPanel(const std::string& title, const Language& lang)
{
    Canvas c = UiPainter::panel(kPanelW, kPanelH, title, lang);
    c.roundRect(24, 60, 356, 316, 12, pal::ink.withAlpha(0.35));
    c.roundRect(400, 60, 356, 316, 12, pal::ink.withAlpha(0.35));
    return c;
}

// A blank pill the game writes a choice or a key name on.
void pill(UiKit& kit, const std::string& rel, int w, int h, const Rgba& colour)
{
    for (const bool pressed : {false, true}) {
        Canvas c(w, h);
        const Rgba fill = pressed ? colour.shade(0.25) : colour;
        c.roundRect(2, 2, w - 4, h - 4, h / 2.0 - 2, fill, pal::ink, 3);
        c.roundRect(6, 5, w - 12, h / 2.0 - 4, h / 4.0, pal::white.withAlpha(pressed ? 0.05 : 0.15));
        kit.png(rel + (pressed ? "_down.png" : ".png"), c);
    }
}

void slider(UiKit& kit)
{
    Canvas track(220, 16);
    track.roundRect(2, 2, 216, 12, 6, pal::ink.withAlpha(0.8), pal::steel, 2);
    kit.png("optionsUI/slider_track.png", track);
    Canvas fill(216, 8);
    fill.roundRect(0, 0, 216, 8, 4, pal::gold);
    kit.png("optionsUI/slider_fill.png", fill);
    Canvas knob(30, 30);
    knob.circle(15, 15, 12, pal::cream, pal::ink, 3);
    knob.circle(15, 15, 5, pal::orange, pal::ink, 1.5);
    kit.png("optionsUI/slider_knob.png", knob);
}

} // namespace

void OptionsScreen::write(UiKit& kit)
{
    const Language& lang = kit.lang();
    // Options: sound, window and language on the left, what helps to see on the right.
    kit.png("optionsUI/options_bg.png", screenPanel(lang.pick("OPTIONS", "选项"), lang));
    kit.png("optionsUI/controls_bg.png", screenPanel(lang.pick("CONTROLS", "按键设置"), lang));
    kit.png("optionsUI/btn_close.png", UiPainter::iconButton(56, Icon::Close, pal::red, false));
    kit.png("optionsUI/btn_close_down.png", UiPainter::iconButton(56, Icon::Close, pal::red, true));
    pill(kit, "optionsUI/choice", 170, 34, pal::blue);
    pill(kit, "optionsUI/key", 150, 32, pal::darkSteel);
    pill(kit, "optionsUI/pad", 80, 32, pal::darkSteel);
    slider(kit);
    kit.buttonPair("optionsUI/btn_controls", 200, 46, lang.pick("CONTROLS", "按键设置"), pal::orange);
    kit.buttonPair("optionsUI/btn_how_to_play", 200, 46, lang.pick("HOW TO PLAY", "玩法说明"), pal::green);
    kit.buttonPair("optionsUI/btn_credits", 200, 46, lang.pick("CREDITS", "制作名单"), pal::purple);
    kit.buttonPair("optionsUI/btn_reset", 260, 46, lang.pick("RESET TO DEFAULTS", "恢复默认"), pal::orange);
    kit.buttonPair("optionsUI/btn_swap", 140, 46, lang.pick("SWAP", "交换"), pal::green);
    kit.buttonPair("optionsUI/btn_cancel", 140, 46, lang.pick("CANCEL", "取消"), pal::red);
    // The title's row under its column, and the pause dialog's way to the same screen.
    kit.buttonPair("logoUI/options", 160, 44, lang.pick("OPTIONS", "选项"), pal::blue);
    kit.buttonPair("logoUI/how_to_play", 160, 44, lang.pick("HOW TO PLAY", "玩法说明"), pal::green);
    kit.buttonPair("logoUI/quit", 160, 44, lang.pick("QUIT", "退出"), pal::red);
    kit.buttonPair("gamePause/btn_options", 150, 56, lang.pick("OPTIONS", "选项"), pal::blue);
}

} // namespace assetgen
