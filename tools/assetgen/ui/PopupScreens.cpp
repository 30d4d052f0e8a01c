/*
 * Draws the pictures of the three popups and writes the layout that arranges them. Each method
 * first saves its pictures through the kit, then builds a tree with the panel as parent and the
 * controls as children, and writes it under ui/csb/. The tree refers to pictures by the same
 * relative names they were saved under, so a renamed picture must change in both places. Pictures
 * measure y down from the top while layouts measure it up from the bottom, hence the "kH - y"
 * positions.
 */
#include "ui/PopupScreens.h"

#include "common/AssetOutput.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

namespace assetgen {

namespace {
using Icon = UiPainter::Icon;
using L = Layout;

// Places the picture at the middle of an 800 x 480 screen. The result refers to the node inside
// the tree, so callers must keep it as a reference: children added to a copy would be missing from
// the written layout.
L::Json& centredImage(L::Json& root, const std::string& name, const std::string& picture)
{
    return L::add(root, L::image(name, picture, 400, 240));
}

// Drawn with iconButton() because the face carries a cross and not a label. The "_down" ending
// must match the pressed picture named in the layouts.
void closePair(UiKit& kit, const std::string& rel)
{
    kit.png(rel + ".png", UiPainter::iconButton(60, Icon::Close, pal::red, false));
    kit.png(rel + "_down.png", UiPainter::iconButton(60, Icon::Close, pal::red, true));
}
} // namespace

void PopupScreens::settings(UiKit& kit)
{
    const Language& lang = kit.lang();
    constexpr int kW = 420;
    constexpr int kH = 300;
    Canvas bg = UiPainter::panel(kW, kH, lang.pick("SETTINGS", "设置"), lang);
    // The labels are part of the background. Their heights, 120 and 200 from the top, are repeated
    // in the switches' layout positions below and must move with them.
    bg.textLeft(lang.pick("Sound", "音效"), 60, 120, lang.style(26));
    bg.textLeft(lang.pick("Music", "音乐"), 60, 200, lang.style(26));
    kit.png("settingUI/setting_bg.png", bg);
    for (int on = 0; on < 2; ++on) {
        Canvas sw(120, 52);
        sw.roundRect(2, 2, 116, 48, 24, on ? pal::green : pal::darkSteel, pal::ink, 3);
        // The word takes the side the knob leaves free. ON has the knob at 92 and the word at 42;
        // OFF mirrors both about the middle, 60, to 28 and 78.
        sw.text(on ? lang.pick("ON", "开") : lang.pick("OFF", "关"), on ? 42 : 78, 26, lang.style(20));
        sw.circle(on ? 92 : 28, 26, 19, pal::cream, pal::ink, 3);
        kit.png(on ? "settingUI/switch_on.png" : "settingUI/switch_off.png", sw);
    }
    closePair(kit, "settingUI/btn_close");

    L::Json root = L::root();
    L::Json& p = centredImage(root, "setting_bg", "settingUI/setting_bg.png");
    // kH - 120 = 180 from the bottom is the height of the "Sound" label, 120 from the top. Both
    // switches are laid out with the ON picture; the layout knows nothing of the current setting.
    L::add(p, L::image("soundBtn", "settingUI/switch_on.png", 300, kH - 120));
    L::add(p, L::image("musicBtn", "settingUI/switch_on.png", 300, kH - 200));
    // The centre lies 22 pixels in from the top right corner, at (398, 278). With a radius box of
    // 30 the 60-pixel button overhangs the panel by 8 pixels.
    L::add(p, L::button("closeBtn", "settingUI/btn_close.png", "settingUI/btn_close_down.png", kW - 22, kH - 22));
    L::write(kit.out(), lang.prefix() + "ui/csb/settingUI.csb", root);
}

void PopupScreens::tasks(UiKit& kit)
{
    const Language& lang = kit.lang();
    constexpr int kW = 580;
    constexpr int kH = 420;
    Canvas bg = UiPainter::panel(kW, kH, lang.pick("TASKS", "任务"), lang);
    bg.roundRect(26, 60, kW - 52, kH - 84, 10, pal::ink.withAlpha(0.35));
    kit.png("taskUI/task_bg.png", bg);
    closePair(kit, "taskUI/btn_close");

    // The row is stretched to 500 x 43 with 10-pixel insets.
    Canvas row(60, 43);
    row.roundRect(1, 1, 58, 41, 10, pal::panelLight, pal::ink, 2);
    kit.png("taskUI/task_info_bg.png", row);
    Canvas coin(28, 28);
    UiPainter::icon(coin, Icon::Coin, 14, 14, 12);
    kit.png("taskUI/task_gold_icon.png", coin);
    kit.png("taskUI/btn_obtain_n.png", UiPainter::button(96, 40, lang.pick("CLAIM", "领取"), pal::green, false, lang));
    // The same 96 x 40 as the CLAIM button, so either picture fits the same place in a row.
    Canvas done(96, 40);
    done.roundRect(4, 4, 88, 32, 8, pal::white.withAlpha(0), pal::red, 3);
    done.text(lang.pick("DONE", "已领取"), 48, 20, lang.style(18, pal::red, pal::white, 1));
    kit.png("taskUI/task_already_get.png", done);

    L::Json root = L::root();
    // Raised a little, so its foot clears the level select's hint under it.
    L::Json& p = L::add(root, L::image("taskBg", "taskUI/task_bg.png", 400, 254));
    // Sits inside the dark back painted above. From x = 38, a width of 504 ends at 542, 12 pixels
    // inside the back on both sides, and it has room for the 500-pixel rows.
    L::add(p, L::listView("taskList", 38, 36, 504, 316, 4));
    L::add(p, L::button("closeBtn", "taskUI/btn_close.png", "taskUI/btn_close_down.png", kW - 22, kH - 22));
    L::write(kit.out(), lang.prefix() + "ui/csb/taskUI.csb", root);
}

void PopupScreens::payConfirm(UiKit& kit)
{
    const Language& lang = kit.lang();
    constexpr int kW = 440;
    constexpr int kH = 300;
    kit.png("payConfirmUI/pay_bg.png", UiPainter::panel(kW, kH, lang.pick("CONFIRM", "确认"), lang));
    Canvas frame(120, 100);
    frame.roundRect(2, 2, 116, 96, 14, pal::ink.withAlpha(0.4), pal::gold, 3);
    UiPainter::icon(frame, Icon::Gift, 60, 50, 34);
    kit.png("payConfirmUI/item_bg.png", frame);
    kit.buttonPair("payConfirmUI/btn_sure", 150, 60, lang.pick("OK", "确定"), pal::green);
    kit.buttonPair("payConfirmUI/btn_cancel", 150, 60, lang.pick("CANCEL", "取消"), pal::red);

    L::Json root = L::root();
    L::Json& p = centredImage(root, "payBg", "payConfirmUI/pay_bg.png");
    L::add(p, L::image("itemBg", "payConfirmUI/item_bg.png", kW / 2.0, 180));
    // This wording belongs to the layout as a text node and is not painted into pay_bg.png, so it
    // can change without a new picture.
    L::add(p, L::text("payDetail", lang.pick("Confirm the purchase?", "确认购买吗?"), 22, kW / 2.0, 110));
    // Centres at 310 and 130 put the 150-pixel buttons at 235 to 385 and 55 to 205, leaving a gap
    // of 30 between them.
    L::add(p, L::button("sureBtn", "payConfirmUI/btn_sure.png", "payConfirmUI/btn_sure_down.png", kW / 2.0 + 90, 50));
    L::add(p, L::button("cancelBtn", "payConfirmUI/btn_cancel.png", "payConfirmUI/btn_cancel_down.png", kW / 2.0 - 90, 50));
    L::write(kit.out(), lang.prefix() + "ui/csb/payConfirmUI.csb", root);
}

void PopupScreens::write(UiKit& kit)
{
    settings(kit);
    tasks(kit);
    payConfirm(kit);
}

} // namespace assetgen
