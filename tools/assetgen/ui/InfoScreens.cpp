/*
 * Draws the How to play and Credits pages as whole pictures in the kit's language, and a back
 * button to go with them. Each page starts as a titled panel, gets its text through small helpers
 * that shrink or wrap it to a given width, and is then handed to the kit as a PNG. The controls
 * box takes its positions from InfoPages in design points, turned into picture pixels here.
 */
#include "ui/InfoScreens.h"

#include "Screens/InfoPages.h"
#include "Systems/CreditsList.h"
#include "data/GameTexts.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <span>
#include <string>
#include <vector>

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;
using Words = InfoPages::Words;

// Design points (origin bottom left) to the page picture's pixels (origin top left).
constexpr double kLeft = InfoPages::kCentreX - InfoPages::kPageWidth / 2.0;
// With kLeft this is the page's top left corner in design points, which becomes pixel (0, 0). Half
// the height is added because design y grows upward.
constexpr double kTop = InfoPages::kCentreY + InfoPages::kPageHeight / 2.0;
double px(double x) { return x - kLeft; }
double py(double y) { return kTop - y; }

std::string pick(const Language& lang, const Words& words) { return std::string(lang.zh ? words.zh : words.en); }

// A paragraph's lines, written left aligned from `x`, all in the one size that ends the
// widest before `right`.
void lines(const Canvas& c, const Language& lang, std::initializer_list<Words> words, double x, double right, double y,
           double step, double size)
{
    TextStyle style = lang.style(size, pal::cream, pal::ink, 2);
    for (const Words& line : words) {
        // One style serves the whole paragraph, so a size lowered for one line stays lowered for
        // the next. From 15 it takes at most 12 half steps down to 9; a line still too wide there
        // runs past `right`.
        while (Canvas::measure(pick(lang, line), style) > right - x && style.px > 9) {
            style.px -= 0.5;
        }
    }
    // Drawing waits until every line has been measured; in a single loop the first lines could
    // come out larger than the last.
    for (const Words& line : words) {
        c.textLeft(pick(lang, line), x, y, style);
        y += step;
    }
}

// Words of `text` in lines no wider than `width`.
std::vector<std::string> wrapped(const std::string& text, const TextStyle& style, double width)
{
    // Greedy wrap at spaces: if "one two" fits and "one two three" does not, "one two" is stored
    // and "three" starts the next line. Empty text gives no lines.
    std::vector<std::string> out;
    std::string line;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t space = text.find(' ', at);
        const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        const std::string longer = line.empty() ? word : line + " " + word;
        // An empty line takes the word whatever its width, so a word wider than `width` gets a
        // line of its own instead of being split.
        if (!line.empty() && Canvas::measure(longer, style) > width) {
            out.push_back(line);
            line = word;
        } else {
            line = longer;
        }
    }
    if (!line.empty()) {
        out.push_back(line);
    }
    return out;
}

void heading(const Canvas& c, const Language& lang, const Words& words, double x, double y)
{
    c.textLeft(pick(lang, words), x, y, lang.style(19, pal::gold));
}

} // namespace

void InfoScreens::howToPlay(UiKit& kit)
{
    const Language& lang = kit.lang();
    constexpr int kW = InfoPages::kPageWidth;
    Canvas page = UiPainter::panel(kW, InfoPages::kPageHeight, lang.pick("HOW TO PLAY", "玩法说明"), lang);
    constexpr double kTextX = 40;
    constexpr double kTextRight = 390;
    heading(page, lang, {"GOAL", "目标"}, kTextX, 68);
    // Each pair is one printed row, not one sentence. The two languages break their text at
    // different places, so edit the rows as a group. They land at y 92, 113 and 134.
    lines(page, lang,
          {{"Your tank drives and fires by itself: steer its aim", "坦克会自动行驶和射击:移动准星"},
           {"at the aircraft. Beat the boss at the end of the map", "瞄准敌机。击败地图尽头的首领"},
           {"to win the level and open the next one.", "即可过关,并解锁下一关。"}},
          kTextX, kTextRight, 92, 21, 15);
    heading(page, lang, {"SKILLS", "技能"}, kTextX, 165);
    constexpr struct {
        Icon icon;
        Words words;
    } kSkills[] = {
        {Icon::Missile, {"Missiles: a fan of homing missiles", "导弹齐射:一轮追踪导弹"}},
        {Icon::Fire, {"Fire rain: flames fall over the sky", "烈焰爆击:火雨从天而降"}},
        {Icon::Thunder, {"Thunder: a ball that shocks all near it", "雷霆球:电击周围的飞机"}},
    };
    // Badges at y 192, 219 and 246. The lines() call below repeats the start of 192 and the step
    // of 27; change both together to keep each icon beside its words.
    for (int i = 0; i < 3; ++i) {
        const double y = 192 + i * 27;
        UiPainter::badge(page, kTextX + 11, y, 11, pal::panelLight);
        UiPainter::icon(page, kSkills[i].icon, kTextX + 11, y, 7);
    }
    lines(page, lang, {kSkills[0].words, kSkills[1].words, kSkills[2].words}, kTextX + 30, kTextRight, 192, 27, 15);
    lines(page, lang, {{"Each use spends one of its stock.", "每次使用消耗一个库存。"}}, kTextX, kTextRight, 272, 0, 14);
    heading(page, lang, {"RUSH", "急速模式"}, kTextX, 304);
    lines(page, lang,
          {{"Downed aircraft drop power. A full gauge starts a", "击落敌机会掉落能量。能量满时"},
           {"16-second rush: most aircraft fall to one hit.", "进入16秒急速模式:敌机一击即落。"}},
          kTextX, kTextRight, 328, 21, 15);
    heading(page, lang, {"GOLD", "金币"}, kTextX, 378);
    lines(page, lang,
          {{"Gold from the sky upgrades and unlocks tanks in", "击落敌机获得金币:在车库升级和"},
           {"the garage, and tops up the skills' stocks.", "解锁坦克,并补充技能库存。"}},
          kTextX, kTextRight, 402, 21, 15);

    // The controls box: the rows' names; what is bound to them comes at run time.
    const double boxLeft = px(InfoPages::kRowNameX - 16);
    const double boxTop = py(InfoPages::kRowTopY) - 48;
    // The last row lies size() - 1 steps under the first, so the box grows with kControlRows: five
    // rows put it four steps down. The table needs at least one row.
    const double boxBottom = py(InfoPages::kRowTopY - InfoPages::kRowStep * (InfoPages::kControlRows.size() - 1) - 20);
    page.roundRect(boxLeft, boxTop, px(InfoPages::kPadX + InfoPages::kPadWidth + 14) - boxLeft, boxBottom - boxTop, 14,
                   pal::ink.withAlpha(0.45));
    heading(page, lang, {"CONTROLS", "操作"}, px(InfoPages::kRowNameX), boxTop + 20);
    for (std::size_t i = 0; i < InfoPages::kControlRows.size(); ++i) {
        const double y = py(InfoPages::kRowTopY - InfoPages::kRowStep * static_cast<float>(i));
        if (i > 0) {
            page.line({boxLeft + 8, y + InfoPages::kRowStep / 2}, {px(InfoPages::kPadX + InfoPages::kPadWidth + 6), y + InfoPages::kRowStep / 2},
                      pal::panelLight.withAlpha(0.6), 1);
        }
        page.textLeft(pick(lang, InfoPages::kControlRows[i]), px(InfoPages::kRowNameX), y, lang.style(15));
    }
    kit.png("infoUI/help_bg.png", page);
}

void InfoScreens::credits(UiKit& kit)
{
    const Language& lang = kit.lang();
    constexpr int kW = InfoPages::kPageWidth;
    Canvas page = UiPainter::panel(kW, InfoPages::kPageHeight, lang.pick("CREDITS", "制作名单"), lang);
    const std::string title(lang.zh ? GameTexts::kTitleZh : GameTexts::kTitleEn);
    page.text(title, kW / 2.0, 82, lang.style(34, pal::gold));
    // The version is written at run time between the name and the licence.
    page.text(std::string(CreditsList::kCopyright) + " · " + std::string(CreditsList::kGameLicence), kW / 2.0, 146,
              lang.style(15, pal::cream, pal::ink, 2));
    const auto column = [&](const Words& head, std::span<const CreditsList::Entry> entries, double x, double right) {
        heading(page, lang, head, x, 180);
        // An entry whose licence fits on one line takes 34 pixels: name at 202, licence at 216,
        // next name at 236.
        double y = 202;
        for (const CreditsList::Entry& entry : entries) {
            page.textLeft(std::string(entry.name), x, y, lang.style(15));
            const TextStyle small = lang.style(12, pal::cream, pal::ink, 2);
            for (const std::string& line : wrapped(std::string(entry.licence), small, right - x - 10)) {
                y += 14;
                page.textLeft(line, x + 10, y, small);
            }
            y += 20;
        }
    };
    column({"FONTS", "字体"}, CreditsList::kFonts, 40, 350);
    const std::span<const CreditsList::Entry> libraries(CreditsList::kLibraries);
    // Rounds up, so the left column gets the odd one: seven libraries split into four and three.
    const std::size_t half = (libraries.size() + 1) / 2;
    column({"LIBRARIES", "程序库"}, libraries.first(half), 370, 560);
    // The blank heading leaves its space empty, and the names still start at 202, level with the
    // column to the left.
    column({"", ""}, libraries.subspan(half), 570, 735);
    kit.png("infoUI/credits_bg.png", page);
}

void InfoScreens::write(UiKit& kit)
{
    const Language& lang = kit.lang();
    howToPlay(kit);
    credits(kit);
    kit.buttonPair("infoUI/btn_back", 170, 46, lang.pick("BACK", "返回"), pal::blue);
}

} // namespace assetgen
