/*
 * Makes the pictures and layout files of the pause, win and game-over dialogs for one language.
 * Each dialog first paints a background with its fixed words, then its buttons in normal and
 * pressed form, and last a layout that refers to those pictures by path. Pictures count y
 * downwards from the top and layouts upwards from the bottom, so anything painted beneath a node
 * has its height flipped between the two. A picture's name or place must therefore be changed in
 * both halves of a method.
 */
#include "ui/BattleDialogs.h"

#include "common/AssetOutput.h"
#include "ui/Layout.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;
using L = Layout;

// A dialog panel centred on the screen, scaled about its centre when it pops up.
L::Json& centredPanel(L::Json& root, const std::string& name, const std::string& picture, int w, int h)
{
    L::Json& p = L::add(root, L::panel(name, 400, 240, w, h));
    p["anchor"] = {0.5, 0.5};
    p["backgroundImage"] = picture;
    return p;
}

// Writes the normal picture and its pressed twin with "_down" in the name. The layouts build the
// same two names by hand, so the suffix has to stay the same in both places.
void iconPair(UiKit& kit, const std::string& rel, Icon icon, const Rgba& colour, int size = 72)
{
    kit.png(rel + ".png", UiPainter::iconButton(size, icon, colour, false));
    kit.png(rel + "_down.png", UiPainter::iconButton(size, icon, colour, true));
}

} // namespace

void BattleDialogs::pause(UiKit& kit)
{
    const Language& lang = kit.lang();
    constexpr int kW = 460;
    constexpr int kH = 400;
    Canvas bg = UiPainter::panel(kW, kH, lang.pick("PAUSED", "暂停"), lang);
    // Captions under the four round buttons.
    const char* captions[4][2] = {{"Settings", "设置"}, {"Garage", "车库"}, {"Tasks", "任务"}, {"Levels", "选关"}};
    for (int i = 0; i < 4; ++i) {
        // Painted at 58 above the panel's bottom edge, which is 40 below the button centres that
        // the layout puts at 98.
        bg.text(lang.pick(captions[i][0], captions[i][1]), 80 + i * 100, kH - 58, lang.style(18));
    }
    kit.png("gamePause/pause_bg.png", bg);
    kit.buttonPair("gamePause/btn_resume", 240, 70, lang.pick("RESUME", "继续游戏"), pal::green);
    // Leaving the battle another way: each asks first.
    kit.buttonPair("gamePause/btn_restart", 190, 56, lang.pick("RESTART", "重新开始"), pal::orange);
    kit.buttonPair("gamePause/btn_quit", 190, 56, lang.pick("QUIT TO TITLE", "返回标题"), pal::red);
    iconPair(kit, "gamePause/btn_setting", Icon::Gear, pal::blue);
    iconPair(kit, "gamePause/btn_upgrade", Icon::Wrench, pal::orange);
    iconPair(kit, "gamePause/btn_task", Icon::List, pal::purple);
    iconPair(kit, "gamePause/btn_back", Icon::Home, pal::red);

    L::Json root = L::root();
    L::Json& p = centredPanel(root, "pause_bg", "gamePause/pause_bg.png", kW, kH);
    // The game puts OPTIONS to the right of RESUME, level with it, so RESUME stays the first button.
    L::add(p, L::button("resumeBtn", "gamePause/btn_resume.png", "gamePause/btn_resume_down.png", 145, 275));
    // The two buttons are 190 wide and centred at 125 and 335, so they leave a 20 px gap in the
    // middle.
    L::add(p, L::button("restartBtn", "gamePause/btn_restart.png", "gamePause/btn_restart_down.png", kW / 2.0 - 105,
                        190));
    L::add(p, L::button("quitBtn", "gamePause/btn_quit.png", "gamePause/btn_quit_down.png", kW / 2.0 + 105, 190));
    const char* names[4] = {"settingBtn", "upgradeBtn", "taskBtn", "backBtn"};
    const char* pictures[4] = {"gamePause/btn_setting", "gamePause/btn_upgrade", "gamePause/btn_task", "gamePause/btn_back"};
    for (int i = 0; i < 4; ++i) {
        L::add(p, L::button(names[i], std::string(pictures[i]) + ".png", std::string(pictures[i]) + "_down.png",
                            80 + i * 100, 98));
    }
    // This path is written out in full with the language prefix, unlike the short names passed to
    // the kit.
    L::write(kit.out(), lang.prefix() + "ui/csb/gamePause.csb", root);
}

// Builds both end dialogs from one plan, with the same node names in each. Winning changes the
// folder, the title, the words on the green button and the layout's file name, and it adds three
// stars.
void BattleDialogs::result(UiKit& kit, bool won)
{
    const Language& lang = kit.lang();
    const std::string dir = won ? "gameWin/" : "gameOver/";
    constexpr int kW = 480;
    constexpr int kH = 360;
    Canvas bg = UiPainter::panel(kW, kH, won ? lang.pick("VICTORY!", "胜利!") : lang.pick("GAME OVER", "游戏结束"), lang);
    const char* rows[3][2] = {{"Gold", "金币"}, {"Time", "时间"}, {"Kills", "击落"}};
    const Icon icons[3] = {Icon::Coin, Icon::Clock, Icon::Star};
    for (int i = 0; i < 3; ++i) {
        // Rows lie at 100, 156 and 212 from the top. The value labels in the layout below repeat
        // this sum, taken from kH, and land at 260, 204 and 148 from the bottom.
        const double y = 100 + i * 56;
        bg.roundRect(50, y - 22, kW - 100, 44, 14, pal::ink.withAlpha(0.45));
        UiPainter::icon(bg, icons[i], 80, y, 15);
        bg.textLeft(lang.pick(rows[i][0], rows[i][1]), 104, y, lang.style(22));
    }
    if (won) {
        for (int i = 0; i < 3; ++i) {
            // Below the title ribbon's words, above the first row.
            UiPainter::icon(bg, Icon::Star, kW / 2.0 - 60 + i * 60, 62 + (i == 1 ? 0 : 4), 13);
        }
    }
    kit.png(dir + "result_bg.png", bg);
    // The picture keeps its retry name in the win dialog, where it reads NEXT and still belongs to
    // the node retryBtn.
    kit.buttonPair(dir + "btn_retry", 180, 64, won ? lang.pick("NEXT", "下一关") : lang.pick("RETRY", "重试"),
                   pal::green);
    kit.buttonPair(dir + "btn_home", 180, 64, lang.pick("LEVELS", "选关"), pal::blue);
    // The same places in a boss practice's end.
    kit.buttonPair(dir + "btn_again", 180, 64, lang.pick("AGAIN", "再来"), pal::green);
    kit.buttonPair(dir + "btn_back", 180, 64, lang.pick("BACK", "返回"), pal::blue);

    L::Json root = L::root();
    L::Json& p = centredPanel(root, "game_over_bg", dir + "result_bg.png", kW, kH);
    // Both buttons are 180 wide and centred at 350 and 130, which leaves 40 px free between them
    // and at either side.
    L::add(p, L::button("retryBtn", dir + "btn_retry.png", dir + "btn_retry_down.png", kW / 2.0 + 110, 50));
    L::add(p, L::button("homeBtn", dir + "btn_home.png", dir + "btn_home_down.png", kW / 2.0 - 110, 50));
    const char* labels[3] = {"coinLabel", "timeLabel", "killLabel"};
    for (int i = 0; i < 3; ++i) {
        // The texts are placeholders that already have the form of the value. Their font is the
        // award font, whose character list holds the digits and the colon.
        L::Json& label = L::add(p, L::bmText(labels[i], "common/award.fnt", i == 1 ? "0:00" : "0", kW - 90,
                                             kH - (100 + i * 56)));
        // Anchored at the right edge, so a longer number grows to the left and stays inside its
        // row.
        label["anchor"] = {1, 0.5};
    }
    L::write(kit.out(), lang.prefix() + "ui/csb/" + (won ? "gameWin.csb" : "gameOver.csb"), root);
}

void BattleDialogs::write(UiKit& kit)
{
    pause(kit);
    result(kit, false);
    result(kit, true);
}

} // namespace assetgen
