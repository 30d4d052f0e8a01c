/*
 * Builds the table of named widgets expected in the user interface layouts, each row giving the
 * layout, the widget's name, its kind and its parent. Irregular rows are written out first, then
 * loops append the families that differ only by name or number. The result is one flat list in
 * which the parent column describes the tree.
 */
#include "AssetNames.h"

namespace assets {

// Each call builds a new list, so a caller may change its copy. Except for "root", a parent is
// always listed earlier for the same layout; keep that when adding rows, so the list can be read
// from top to bottom.
std::vector<Child> layoutChildren()
{
    using K = Kind;
    // Names repeat between layouts, as closeBtn and giftLight do, so a row is identified by its
    // layout too. The kind does not follow from the name: soundBtn and musicBtn are images, while
    // bulletsIcon is a button.
    std::vector<Child> c = {
        {"mainUI", "mainBg", K::Panel, "root"},
        {"mainUI", "mainMenu", K::Panel, "mainBg"},
        {"mainUI", "playerHp", K::Bar, "mainBg"},
        {"mainUI", "playerPower", K::Bar, "mainBg"},
        {"mainUI", "bossHp", K::Bar, "mainBg"},
        {"mainUI", "bossVs", K::Image, "mainMenu"},
        {"mainUI", "goldBg", K::Image, "mainMenu"},
        {"mainUI", "bossIcon", K::Image, "mainMenu"},
        {"mainUI", "powerIcon", K::Image, "mainMenu"},
        {"mainUI", "mainBtn", K::Button, "mainMenu"},
        {"mainUI", "shopBtn", K::Button, "mainMenu"},
        {"mainUI", "mapDistance", K::Image, "root"},
        {"mainUI", "mapMark", K::Image, "mapDistance"},
        {"mainUI", "bulletsIcon", K::Button, "root"},
        {"mainUI", "firerainIcon", K::Button, "root"},
        {"mainUI", "thunderIcon", K::Button, "root"},
        {"mainUI", "combBg", K::Image, "root"},
        {"gamePause", "pause_bg", K::Panel, "root"},
        {"logoUI", "title1", K::Image, "root"},
        {"logoUI", "title2", K::Image, "root"},
        {"logoUI", "plane1", K::Image, "root"},
        {"logoUI", "plane2", K::Image, "root"},
        {"logoUI", "gun", K::Image, "root"},
        {"levelUI", "levelTopBg", K::Any, "root"},
        {"levelUI", "levelTitle", K::Image, "levelTopBg"},
        {"levelUI", "giftBtn", K::Button, "levelTopBg"},
        {"levelUI", "backBtn", K::Button, "levelTopBg"},
        {"levelUI", "giftLight", K::Image, "levelTopBg"},
        {"levelUI", "levelBottomBg", K::Any, "root"},
        {"levelUI", "levelPanel", K::Any, "root"},
        {"equipUI", "lastBtn", K::Button, "root"},
        {"equipUI", "nextBtn", K::Button, "root"},
        {"equipUI", "tankLock", K::Image, "root"},
        {"equipUI", "equipTopBg", K::Any, "root"},
        {"equipUI", "goldNum", K::BmText, "equipTopBg"},
        {"equipUI", "giftLight", K::Image, "equipTopBg"},
        {"equipUI", "backBtn", K::Button, "equipTopBg"},
        {"equipUI", "equipMiddleLeftBg", K::Any, "root"},
        {"equipUI", "tankTitle", K::Image, "equipMiddleLeftBg"},
        {"equipUI", "upgradeCost", K::BmText, "equipMiddleLeftBg"},
        {"equipUI", "tankInfoBg", K::Any, "root"},
        {"equipUI", "equipBottomLeftBg", K::Any, "root"},
        {"equipUI", "upgradeBtn", K::Button, "equipBottomLeftBg"},
        {"equipUI", "unlockBtn", K::Button, "equipBottomLeftBg"},
        {"equipUI", "equipBottomRightBg", K::Any, "root"},
        {"equipUI", "startBtn", K::Button, "equipBottomRightBg"},
        {"taskUI", "taskBg", K::Any, "root"},
        {"taskUI", "taskList", K::List, "taskBg"},
        {"taskUI", "closeBtn", K::Button, "taskBg"},
        {"dailyUI", "dailyBg", K::Any, "root"},
        {"dailyUI", "getBtn", K::Button, "dailyBg"},
        {"dailyUI", "getAllBtn", K::Button, "dailyBg"},
        {"awardUI", "awardBg", K::Any, "root"},
        {"awardUI", "closeBtn", K::Button, "awardBg"},
        {"awardUI", "getAllBtn", K::Button, "awardBg"},
        {"settingUI", "setting_bg", K::Any, "root"},
        {"settingUI", "soundBtn", K::Image, "setting_bg"},
        {"settingUI", "musicBtn", K::Image, "setting_bg"},
        {"settingUI", "closeBtn", K::Button, "setting_bg"},
        {"payConfirmUI", "payBg", K::Any, "root"},
        {"payConfirmUI", "sureBtn", K::Button, "payBg"},
        {"payConfirmUI", "cancelBtn", K::Button, "payBg"},
        {"payConfirmUI", "payDetail", K::Text, "payBg"},
        {"payConfirmUI", "itemBg", K::Any, "payBg"},
    };
    // These hang under pause_bg, which the list above has already placed under the root of
    // gamePause.
    for (const char* b : {"settingBtn", "upgradeBtn", "taskBtn", "resumeBtn", "backBtn"}) {
        c.push_back({"gamePause", b, K::Button, "pause_bg"});
    }
    // Both end screens have the same widgets: one panel, two buttons and three labels each, so 12
    // rows in all. A widget found on only one of them needs its own row outside this loop.
    for (const char* layout : {"gameOver", "gameWin"}) {
        c.push_back({layout, "game_over_bg", K::Panel, "root"});
        for (const char* b : {"retryBtn", "homeBtn"}) {
            c.push_back({layout, b, K::Button, "game_over_bg"});
        }
        for (const char* l : {"coinLabel", "timeLabel", "killLabel"}) {
            c.push_back({layout, l, K::BmText, "game_over_bg"});
        }
    }
    // The buttons and the labels below share the parent tankInfoBg, listed above for equipUI.
    for (const char* b : {"addBulletsBtn", "addFireRainBtn", "addThunderBtn"}) {
        c.push_back({"equipUI", b, K::Button, "tankInfoBg"});
    }
    for (const char* l : {"bulletsLabel", "fireRainLabel", "thunderLabel"}) {
        c.push_back({"equipUI", l, K::BmText, "tankInfoBg"});
    }
    // Numbers start at 1, giving level_1 to level_6 and Image_1 to Image_6, 12 rows under
    // levelPanel.
    for (int i = 1; i <= 6; ++i) {
        c.push_back({"levelUI", "level_" + std::to_string(i), K::Button, "levelPanel"});
        c.push_back({"levelUI", "Image_" + std::to_string(i), K::Image, "levelPanel"});
    }
    // Each pass adds four rows for dailyUI and four for awardUI, 40 in all.
    for (int i = 1; i <= 5; ++i) {
        const std::string day = "dailyItemBg" + std::to_string(i);
        c.push_back({"dailyUI", day, K::Any, "dailyBg"});
        // The same three names occur under each of the five days, so only the parent tells them
        // apart: gold_label under dailyItemBg2 is not the one under dailyItemBg3.
        c.push_back({"dailyUI", "daily_already_get", K::Image, day});
        c.push_back({"dailyUI", "gold_icon", K::Image, day});
        c.push_back({"dailyUI", "gold_label", K::BmText, day});
        const std::string face = "awardItemBg" + std::to_string(i);
        c.push_back({"awardUI", face, K::Any, "awardBg"});
        // The cover is a sibling of the face, not its child, and so carries the number in its own
        // name. selectBtn and gold_label sit inside the face and need none.
        c.push_back({"awardUI", "awardCover" + std::to_string(i), K::Any, "awardBg"});
        c.push_back({"awardUI", "selectBtn", K::Any, face});
        c.push_back({"awardUI", "gold_label", K::BmText, face});
    }
    return c;
}

} // namespace assets
