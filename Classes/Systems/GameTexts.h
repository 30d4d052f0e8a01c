#pragma once

#include <array>
#include <string_view>

// The game's own words that are drawn through its fonts at run time, in both languages.
// The screens, the asset checks (which measure them against their boxes) and the tests all
// read them from here. Header only, so the asset checks need nothing else of the game.
namespace GameTexts {

struct Text {
    std::string_view zh;
    std::string_view en;
};

// The task list's names, by task number. The Chinese names are the task data; the English
// game shows its own.
inline constexpr std::array<Text, 20> kTaskNames = {{
    {"累计打落100架飞机", "Shoot down 100 aircraft in total"},
    {"累计消灭50个伞兵机器人", "Destroy 50 paratrooper robots in total"},
    {"累计开启急速模式达到10次", "Enter rush mode 10 times"},
    {"累计使用烈焰爆击10次", "Use the flame strike 10 times"},
    {"第一次成功领取每日任务的奖励", "Claim a daily reward for the first time"},
    {"首次购买金币", "Take the gold offer for the first time"},
    {"首次购买礼包", "Take the gift pack for the first time"},
    {"第一次成功升级一辆坦克", "Upgrade a tank for the first time"},
    {"将一辆坦克升到最高级", "Bring a tank to the top level"},
    {"成功购买第二辆坦克", "Obtain the second tank"},
    {"成功将第二辆坦克升到最高级", "Bring the second tank to the top level"},
    {"成功购买第三辆坦克", "Obtain the third tank"},
    {"成功将第三辆坦克升到最高级", "Bring the third tank to the top level"},
    {"第一次成功释放烈焰爆击", "Use the flame strike for the first time"},
    {"任意关卡中累计打落飞机100架", "Shoot down 100 aircraft in any levels"},
    {"任意关卡中累计打落飞机150架", "Shoot down 150 aircraft in any levels"},
    {"任意关卡中累计打落飞机200架", "Shoot down 200 aircraft in any levels"},
    {"任意关卡中累计打落飞机300架", "Shoot down 300 aircraft in any levels"},
    {"打通第一大关", "Clear the first map"},
    {"打通第二大关", "Clear the second map"},
}};

// The toast after an offer has paid out; %s is the item's short name.
inline constexpr Text kGotToast = {"获得:%s", "You got %s!"};

// What a daily claim paid, put into the toast above; %d is the gold.
inline constexpr Text kGoldAmount = {"%d金币", "%d gold"};

// The garage's upgrade cost once the tank is at its top level.
inline constexpr Text kTopLevelCost = {"满级", "MAX"};

// The desktop's toast after SHARE; %s is where the screenshot was written.
inline constexpr Text kShotSavedToast = {"截图已保存到%s", "Screenshot saved to %s"};

// The desktop's quit box.
inline constexpr Text kQuitQuestion = {"要退出游戏吗?", "Quit the game?"};

// The one-line legend of the keys on menu screens and dialogs, for a keyboard and for a pad.
inline constexpr Text kKeysLegend = {"←→↑↓ 选择 · Enter 确定 · Esc 返回", "←→↑↓ choose · Enter select · Esc back"};
inline constexpr Text kPadLegend = {"✚ 选择 · Ⓐ 确定 · Ⓑ 返回", "✚ choose · Ⓐ select · Ⓑ back"};

// The badge of a replay being watched; %d is its speed.
inline constexpr Text kReplayBadge = {"回放 x%d", "REPLAY x%d"};
inline constexpr Text kReplayPaused = {"回放 暂停", "REPLAY PAUSED"};

// A row of the Replays screen: kind, map-level, tank, result, time, kills, gold, date.
inline constexpr Text kReplayRow = {"%s  %d-%d  坦克%d  %s  %s  击落%d  金币%d  %s",
                                    "%s  %d-%d  Tank %d  %s  %s  %d kills  %d gold  %s"};
inline constexpr Text kReplayBest = {"最佳", "Best"};
inline constexpr Text kReplayRecent = {"最近", "Last"};
inline constexpr Text kReplayWon = {"胜利", "WON"};
inline constexpr Text kReplayLost = {"失败", "LOST"};
inline constexpr Text kReplaysNone = {"还没有保存的回放", "No replays kept yet"};

// The game-complete card's figures of the whole career; %s is the figure.
inline constexpr Text kCareerTime = {"总用时 %s", "Total time %s"};
inline constexpr Text kCareerBattles = {"战斗 %s 场", "%s battles"};
inline constexpr Text kCareerKills = {"击落 %s", "%s kills"};
inline constexpr Text kCareerGold = {"金币 %s", "%s gold"};

// Beside a figure of the win dialog that beat the level's best.
inline constexpr Text kNewBest = {"新纪录!", "New best!"};

// The stars a level's best won, out of three, under its button on the level select.
inline constexpr Text kBestStars = {"★☆", "★☆"};

// The questions the pause dialog's RESTART and QUIT TO TITLE ask first.
inline constexpr Text kRestartQuestion = {"重新开始这一关吗?", "Restart this level?"};
inline constexpr Text kQuitToTitleQuestion = {"返回标题?\n本局算作失败。", "Quit to the title?\nThe battle is lost."};

// The Credits page's version line; %s is the version.
inline constexpr Text kVersion = {"版本 %s", "Version %s"};
// The pad's buttons as the How to play page writes them.
inline constexpr Text kPadGlyphs = {"ⒶⒷⓍⓎ✚←→↑↓", "ⒶⒷⓍⓎ✚←→↑↓"};

// One line on the game-over dialog after a lost boss fight, each shown once, in this order;
// %s is the tip.
inline constexpr Text kTipLine = {"提示:%s", "Tip: %s"};
inline constexpr std::array<Text, 4> kLossTips = {{
    {"把导弹留给首领", "Keep your missiles for the boss"},
    {"坦克3级时侧炮威力最大", "At level 3 your side guns hit hardest"},
    {"复活需要600金币", "Relive costs 600 gold"},
    {"选关界面可以练习已通关的首领", "Practise a cleared level's boss on the level select"},
}};

// Every text above, for the fonts that must hold their characters.
inline constexpr std::array<Text, 26> kLabels = {
    kGotToast, kGoldAmount, kTopLevelCost, kQuitQuestion, kKeysLegend, kPadLegend,
    kShotSavedToast, kReplayBadge, kReplayPaused, kNewBest, kBestStars, kReplayRow,
    kReplayBest, kReplayRecent, kReplayWon, kReplayLost, kReplaysNone, kCareerTime,
    kCareerBattles, kCareerKills, kCareerGold, kRestartQuestion, kQuitToTitleQuestion, kVersion, kPadGlyphs, kTipLine};

// The Options screen: its rows, the choices each switch steps through, and the note under
// the language, which says the same in both languages whatever the game runs in.
inline constexpr Text kOptionsMusic = {"音乐音量", "Music"};
inline constexpr Text kOptionsEffects = {"音效音量", "Effects"};
inline constexpr Text kOptionsWindow = {"窗口", "Window"};
inline constexpr Text kOptionsScale = {"画面", "Picture"};
inline constexpr Text kOptionsLanguage = {"语言", "Language"};
inline constexpr Text kOptionsShake = {"屏幕震动", "Screen shake"};
inline constexpr Text kOptionsFlashes = {"闪光", "Flashes"};
inline constexpr Text kOptionsShots = {"子弹颜色", "Shot colours"};
inline constexpr Text kOptionsHud = {"界面大小", "HUD size"};
inline constexpr Text kChoiceWindowed = {"窗口", "Windowed"};
inline constexpr Text kChoiceFullscreen = {"全屏", "Fullscreen"};
inline constexpr Text kChoiceStretch = {"拉伸", "Stretch"};
inline constexpr Text kChoiceFit = {"保持比例", "Fit"};
inline constexpr Text kChoiceEnglish = {"English", "English"};
inline constexpr Text kChoiceChinese = {"中文", "中文"};
inline constexpr Text kChoiceOn = {"开", "On"};
inline constexpr Text kChoiceReduced = {"减弱", "Reduced"};
inline constexpr Text kChoiceOff = {"关", "Off"};
inline constexpr Text kChoiceStandard = {"标准", "Standard"};
inline constexpr Text kChoiceHighContrast = {"高对比度", "High contrast"};
inline constexpr Text kLanguageNote = {"下次启动时生效", "Takes effect at the next start"};

// The Controls screen: a column's heading, the line under the rows while a key is awaited,
// after a refused clash (%s: the action that has it) and when nothing is bound.
inline constexpr Text kControlsKeys = {"按键", "Keys"};
inline constexpr Text kControlsPad = {"手柄", "Pad"};
inline constexpr Text kControlsWaiting = {"按下%s的新按键 · Esc 取消", "Press the new key for %s · Esc cancels"};
inline constexpr Text kControlsWaitingPad = {"按下%s的新手柄按键 · Ⓑ 取消", "Press the new pad button for %s · Ⓑ cancels"};
inline constexpr Text kControlsClash = {"已用于%s:交换吗?", "Already used by %s: swap them?"};
inline constexpr Text kControlsHint = {"选择一项,再按新的按键", "Pick one, then press the new key"};
inline constexpr Text kControlsSaveFailed = {"无法保存按键设置", "The controls could not be saved"};
inline constexpr Text kControlsNone = {"-", "-"};

// The game's actions as the Controls screen names them, in the controls file's order.
inline constexpr std::array<Text, 14> kActionNames = {{
    {"左", "Left"},
    {"右", "Right"},
    {"上", "Up"},
    {"下", "Down"},
    {"技能1", "Skill 1"},
    {"技能2", "Skill 2"},
    {"技能3", "Skill 3"},
    {"确定", "Confirm"},
    {"暂停", "Pause"},
    {"返回", "Back"},
    {"全屏", "Fullscreen"},
    {"静音", "Mute"},
    {"上一页", "Page up"},
    {"下一页", "Page down"},
}};

// The options' and controls' texts above, for the fonts.
inline constexpr std::array<Text, 29> kMenuLabels = {
    kOptionsMusic, kOptionsEffects, kOptionsWindow, kOptionsScale, kOptionsLanguage, kOptionsShake,
    kOptionsFlashes, kOptionsShots, kOptionsHud, kChoiceWindowed, kChoiceFullscreen, kChoiceStretch,
    kChoiceFit, kChoiceEnglish, kChoiceChinese, kChoiceOn, kChoiceReduced, kChoiceOff,
    kChoiceStandard, kChoiceHighContrast, kLanguageNote, kControlsKeys, kControlsPad, kControlsWaiting,
    kControlsWaitingPad, kControlsClash, kControlsHint, kControlsSaveFailed, kControlsNone};

} // namespace GameTexts
