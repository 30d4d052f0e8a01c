/*
 * Builds lists of asset paths, atlas frame names and layout widgets for tests to compare with a
 * tree on disk. The inline functions make a fresh vector on each call and read no files, so the
 * header holds no shared state. Paths come in two groups: those relative to the root of the tree,
 * and those repeated below each language folder. Atlas entries carry a flag that tells which of
 * the two applies, while layout entries name a widget, its kind and its parent. A name added here
 * becomes a demand on the tree, so the asset must be there too.
 */
#pragma once

// Every name the game loads from the asset tree, as the game spells it.
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace assets {

// Files without the language prefix.
inline std::vector<std::string> unprefixedFiles()
{
    // Odd spellings such as "expolde" must match the tree letter for letter. The tests look up
    // each string as it stands, so correcting one here alone makes them fail.
    std::vector<std::string> files = {
        // clang-format off
        "anims/expolde.plist", "anims/particles/particle.plist", "anims/particles/missile_flare.plist",
        "anims/particles/emission.plist", "anims/particles/emission_part.plist", "anims/particles/ui_logo_fire.plist",
        // clang-format on
        "ui/csb/awardUI.csb",
    };
    // Bare names become paths like "sounds/gold.mp3". The word "music" in a name has an effect:
    // the sound test expects such a file to be long and the others to be short.
    for (const char* sound : {"big_explode", "boss_light", "boss_music", "bullet1", "bullet1_2", "bullet1_3", "bullet2",
                              "bullet2_2", "bullet2_3", "bullet3", "bullet3_2", "bullet3_3", "button", "danger",
                              "explode", "game_music", "gold", "levelup", "missile", "skill_thunder", "transform",
                              "ui_music"}) {
        files.push_back(std::string("sounds/") + sound + ".mp3");
    }
    // One number serves as both folder and file suffix, so m = 2 gives maps/map_2/map_2.tmx,
    // sky_2.jpg and middle_2.png.
    for (int m = 1; m <= 3; ++m) {
        const std::string n = std::to_string(m);
        files.push_back("maps/map_" + n + "/map_" + n + ".tmx");
        files.push_back("maps/map_" + n + "/sky_" + n + ".jpg");
        files.push_back("maps/map_" + n + "/middle_" + n + ".png");
    }
    return files;
}

// Files under each language folder (without "en/" or "zh/").
inline std::vector<std::string> languageFiles()
{
    // Each path here is looked up once per language, so a new entry needs a file under both "en"
    // and "zh".
    std::vector<std::string> files = {
        "datas/fee.plist",
        // clang-format off
        "ui/bullet/bullets.plist", "ui/bullet/skills.plist", "ui/boss/lightning.plist", "ui/drop/drops.plist",
        "ui/player/tank.plist", "ui/payUI/hand.plist", "ui/logoUI/ui_anim.plist",
        "ui/common/task.fnt", "ui/common/gold.fnt", "ui/common/award.fnt", "ui/common/common_bg.png",
        "ui/common/ui_cold_mask.png", "ui/common/ui_gold_number_bar.png",
        "ui/enemy/npc01.png", "ui/enemy/npc03.png", "ui/enemy/npc04.png", "ui/enemy/npc07.png", "ui/enemy/npc09.png",
        // clang-format on
        "ui/equipUI/rate_progress.png",
        // clang-format off
        "ui/levelUI/btn_level_h.png", "ui/levelUI/btn_level_n.png", "ui/levelUI/level_map_locked.png",
        "ui/levelUI/ui_title_bg.png", "ui/levelUI/level_bottom_bg_keys.png",
        "ui/logoUI/more.png", "ui/logoUI/more_down.png", "ui/logoUI/rate.png", "ui/logoUI/rate_down.png",
        "ui/logoUI/share.png", "ui/logoUI/share_down.png", "ui/logoUI/start.png", "ui/logoUI/start_down.png",
        "ui/mainUI/boss_warning.png", "ui/mainUI/comb_number_bar.png", "ui/mainUI/icon_scope.png",
        "ui/mainUI/ui_control_bg.png", "ui/mainUI/ui_control_point.png", "ui/mainUI/ui_guide_mask.png", "ui/mainUI/ui_guide_mask_keys.png",
        // clang-format on
        "ui/mainUI/while_line.png",
        // clang-format off
        "ui/payUI/bg.png", "ui/payUI/bg_short.png", "ui/payUI/close.png", "ui/payUI/close_down.png", "ui/payUI/isPay.png", "ui/payUI/ok.png",
        "ui/payUI/ok_down.png", "ui/payUI/ui_upgrade_mask.png", "ui/payUI/ui_upgrade_mask_keys.png",
        "ui/settingUI/switch_off.png", "ui/settingUI/switch_on.png",
        "ui/taskUI/btn_obtain_n.png", "ui/taskUI/task_already_get.png", "ui/taskUI/task_gold_icon.png",
        // clang-format on
        "ui/taskUI/task_info_bg.png",
    };
    // awardUI is listed here and also among the unprefixed files, so the tree holds it at the root
    // as well as in each language folder.
    for (const char* layout : {"mainUI", "gamePause", "gameOver", "gameWin", "logoUI", "levelUI", "equipUI", "taskUI",
                               "dailyUI", "awardUI", "settingUI", "payConfirmUI"}) {
        files.push_back(std::string("ui/csb/") + layout + ".csb");
    }
    // Boss skeletons and level titles share the range 1 to 6, so widening it asks for both kinds
    // of file.
    for (int i = 1; i <= 6; ++i) {
        files.push_back("ui/boss/boss" + std::to_string(i) + ".ExportJson");
        files.push_back("ui/levelUI/ui_title_level_" + std::to_string(i) + ".png");
    }
    // Tank titles, level buttons and map pictures all run from 1 to 3 and share this loop. A
    // fourth of just one kind needs a loop of its own.
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        files.push_back("ui/equipUI/tank_title_" + n + ".png");
        files.push_back("ui/levelUI/btn_level_" + n + "_h.png");
        files.push_back("ui/levelUI/btn_level_" + n + "_n.png");
        files.push_back("ui/levelUI/btn_map_" + n + "_h.png");
        files.push_back("ui/levelUI/title_map_" + n + ".png");
    }
    // Item pictures of every offer the game opens (6 has none).
    for (int id : {1, 2, 3, 4, 5, 7, 8, 101, 103}) {
        files.push_back("ui/payUI/" + std::to_string(id) + ".png");
    }
    return files;
}

// "%d" runs first..last.
inline void range(std::vector<std::string>& out, const std::string& before, int first, int last,
                  const std::string& after = ".png")
{
    // Both ends are included and numbers are not padded: before "protect_" with 1 and 4 appends
    // protect_1.png to protect_4.png. When first is greater than last nothing is added.
    for (int i = first; i <= last; ++i) {
        out.push_back(before + std::to_string(i) + after);
    }
}

// One atlas and the frames it must hold. The frames are a minimum: an atlas with more of them
// still passes.
struct AtlasFrames {
    std::string plist; // with "%s" standing for nothing: the path below the language folder or root
    // True looks for the plist under each language folder, false directly under the root.
    bool prefixed;
    std::vector<std::string> frames;
};

// Each block below builds one atlas in its own scope, so the short name can be reused. The order
// of the entries does not matter to the test, which checks them one by one.
inline std::vector<AtlasFrames> atlasFrames()
{
    std::vector<AtlasFrames> atlases;
    {
        AtlasFrames a{"ui/player/tank.plist", true, {}};
        // Each tank adds eight frames: three of the body, two of the gun and three of the armor.
        for (int t = 1; t <= 3; ++t) {
            const std::string n = std::to_string(t);
            range(a.frames, "tank_" + n + "_", 1, 3);
            a.frames.push_back("gun_" + n + "_1.png");
            a.frames.push_back("gun_" + n + "_2.png");
            range(a.frames, "tank_armor_" + n + "_", 1, 3);
        }
        range(a.frames, "protect_", 1, 4);
        atlases.push_back(a);
    }
    {
        AtlasFrames a{"ui/bullet/bullets.plist", true, {}};
        // The third bullet has a different number of frames for each tank, indexed by t - 1
        // because tanks count from 1. Tank 1 gets player_bullet_1_3_1.png to
        // player_bullet_1_3_8.png, and tank 3 stops at 3.
        constexpr int spread[3] = {8, 6, 3};
        for (int t = 1; t <= 3; ++t) {
            const std::string n = std::to_string(t);
            a.frames.push_back("player_bullet_" + n + "_1.png");
            a.frames.push_back("player_bullet_" + n + "_2.png");
            range(a.frames, "player_bullet_" + n + "_3_", 1, spread[t - 1]);
            a.frames.push_back("player_missile_" + n + ".png");
        }
        range(a.frames, "enemy_bullet_", 1, 8);
        // The ninth enemy bullet is spelled unlike the eight before it, so it cannot join their
        // range.
        a.frames.push_back("enmey_bullet_9.png");
        atlases.push_back(a);
    }
    {
        AtlasFrames a{"ui/bullet/skills.plist", true, {}};
        range(a.frames, "firerain_", 1, 6);
        range(a.frames, "thunder_ball_", 1, 10);
        range(a.frames, "rush_time_", 1, 7);
        atlases.push_back(a);
    }
    {
        AtlasFrames a{"ui/boss/lightning.plist", true, {}};
        range(a.frames, "lightning_warning_", 1, 4);
        range(a.frames, "thunder_1_", 1, 4);
        range(a.frames, "thunder_2_", 1, 4);
        range(a.frames, "thunder_light_1_", 1, 4);
        range(a.frames, "thunder_light_2_", 1, 4);
        atlases.push_back(a);
    }
    {
        AtlasFrames a{"ui/drop/drops.plist", true, {}};
        range(a.frames, "gold_coin_", 1, 5);
        a.frames.push_back("icon_power.png");
        atlases.push_back(a);
    }
    {
        AtlasFrames a{"anims/expolde.plist", false, {}};
        range(a.frames, "bullet_blow_", 1, 14);
        range(a.frames, "expolde_1_", 1, 5);
        range(a.frames, "expolde_2_", 1, 5);
        range(a.frames, "expolde_3_", 1, 9);
        range(a.frames, "expolde_4_", 1, 5);
        atlases.push_back(a);
    }
    // The particle definitions name their textures as frames of this atlas, so it matters to more
    // than the one frame listed.
    atlases.push_back({"anims/particles/particle.plist", false, {"missileSmoke.png"}});
    // An empty frame list still has the atlas checked: it must load, hold at least one frame and
    // keep its frames inside the sheet.
    atlases.push_back({"ui/payUI/hand.plist", true, {}});
    atlases.push_back({"ui/logoUI/ui_anim.plist", true, {}});
    return atlases;
}

// Frames any loaded atlas must hold (the garage plays the level-up burst).
inline std::vector<std::string> framesInSomeAtlas()
{
    // These are searched for in the union of all the atlases of a language, so they may move
    // between atlases without a change here.
    std::vector<std::string> frames;
    range(frames, "level_up_", 1, 6);
    return frames;
}

// Each value stands for a type string in the layout files, mapped by kindName in the tree test, so
// a new value needs a case there. Any skips the type check.
enum class Kind { Panel,
                  Image,
                  Button,
                  Bar,
                  BmText,
                  Text,
                  List,
                  Any };

// One widget that a layout must have, directly under the named parent.
struct Child {
    // The file name without folder or ".csb".
    const char* layout;
    std::string name;
    Kind kind;
    std::string parent; // "root" for the layout's root
};

// Entries may come in any order, as the test loads each layout when it first meets it.
std::vector<Child> layoutChildren();

} // namespace assets
