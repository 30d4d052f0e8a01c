/*
 * Draws the offer dialog's pictures, the upgrade guide and the pointing hand for one language.
 * write() runs items() and then guide(); they share nothing but the kit, which supplies the
 * language and takes the finished pictures. items() turns each row of the offer table into one
 * card, with title and price painted into the picture, so a change of wording or price means
 * drawing the cards again. guide() paints two full-screen masks and then packs the hand's two
 * frames into an atlas, which goes straight to the kit's output and not through kit.png().
 */
#include "ui/PayArt.h"

#include "common/AssetOutput.h"
#include "common/AtlasPacker.h"
#include "ui/UiKit.h"
#include "ui/UiPainter.h"

#include <string>

namespace assetgen {

namespace {

using Icon = UiPainter::Icon;

// Every item picture the offers show: id, title, price line, icon, colour.
struct Offer {
    // Names the card's file, so 101 becomes payUI/101.png. Two rows with the same id would write
    // to the same file. It also picks the number of barrels on a tank card.
    int id;
    const char* titleEn;
    const char* titleZh;
    const char* priceEn;
    const char* priceZh;
    Icon icon;
    Rgba colour;
};

// Prices here are only text to paint. Nothing computes or checks them, and the English and Chinese
// strings have to be changed together.
constexpr Offer kOffers[] = {
    {1, "Fire Rain x5", "烈焰爆击 x5", "500 gold", "500金币", Icon::Fire, pal::orange},
    {2, "Thunder Ball x5", "雷霆球 x5", "400 gold", "400金币", Icon::Thunder, pal::blue},
    {3, "Missile Volley x5", "导弹齐射 x5", "600 gold", "600金币", Icon::Missile, pal::red},
    {4, "Revive now!", "立即复活!", "600 gold", "600金币", Icon::Heart, pal::green},
    {5, "Gift Pack", "超值礼包", "FREE: 5 of each skill + 30000 gold", "免费:技能各5次+30000金币", Icon::Gift, pal::purple},
    // The tanks' offers show the tank itself (drawn by tankPicture, not an icon).
    {7, "Falcon Tank", "猎鹰坦克", "15000 gold", "15000金币", Icon::Star, pal::blue},
    {8, "Titan Tank", "泰坦坦克", "25000 gold", "25000金币", Icon::Star, pal::red},
    {101, "Gift: 800 gold", "礼物:800金币", "FREE", "免费", Icon::Coin, pal::gold},
    {102, "Fire Rain +1", "烈焰爆击 +1", "FREE", "免费", Icon::Fire, pal::orange},
    {103, "Thunder Ball +1", "雷霆球 +1", "FREE", "免费", Icon::Thunder, pal::blue},
    {104, "Missile Volley +1", "导弹齐射 +1", "FREE", "免费", Icon::Missile, pal::red},
};

// The offered tank, side on, centred on (cx, cy): tracks, hull and one barrel per gun.
void tankPicture(const Canvas& c, double cx, double cy, const Rgba& hull, int guns)
{
    // Painted from back to front: the tracks, the barrels, then the hull and turret. The turret
    // spans cy - 16 to cy - 4 and so hides the barrels' lower ends at cy - 6.
    c.roundRect(cx - 32, cy + 6, 64, 16, 8, pal::darkSteel, pal::ink, 2.5);
    for (int i = 0; i < 5; ++i) {
        c.circle(cx - 24 + i * 12, cy + 14, 4, pal::steel, pal::ink, 1.5);
    }
    for (int g = 0; g < guns; ++g) {
        // Spreads the barrels evenly about cx, 9 pixels apart: two guns sit at -4.5 and +4.5,
        // three at -9, 0 and +9. Three barrels of width 6 reach exactly cx - 12 to cx + 12, the
        // turret's width, so a fourth would stand out past it.
        const double gx = cx + (g - (guns - 1) / 2.0) * 9;
        c.roundRect(gx - 3, cy - 30, 6, 24, 2, pal::steel, pal::ink, 2);
    }
    c.polygon({{cx - 30, cy + 7}, {cx - 22, cy - 8}, {cx + 22, cy - 8}, {cx + 30, cy + 7}}, hull.shade(0.2), pal::ink, 2.5);
    c.roundRect(cx - 12, cy - 16, 24, 12, 5, hull.shade(-0.1), pal::ink, 2);
}

} // namespace

void PayArt::items(UiKit& kit)
{
    const Language& lang = kit.lang();
    Canvas frame = UiPainter::panel(460, 320, lang.pick("SPECIAL OFFER", "特惠"), lang);
    kit.png("payUI/bg.png", frame);
    // The same box once the gold ran short: titled for what it now says.
    kit.png("payUI/bg_short.png", UiPainter::panel(460, 320, lang.pick("NOT ENOUGH GOLD", "金币不足"), lang));
    for (const Offer& o : kOffers) {
        Canvas c(320, 170);
        c.roundRect(2, 2, 316, 166, 16, pal::ink.withAlpha(0.45), o.colour, 3);
        UiPainter::badge(c, 70, 70, 48, o.colour);
        // Star serves as the mark of a tank offer and is never drawn as a star here. A new row
        // with Star gets a two-barrel tank in its own colour unless its id is 8, which has three.
        if (o.icon == Icon::Star) {
            tankPicture(c, 70, 74, o.colour, o.id == 8 ? 3 : 2);
        } else {
            UiPainter::icon(c, o.icon, 70, 70, 30);
        }
        TextStyle title = lang.style(24);
        // The title is centred on x = 220, so a width of 190 covers 125 to 315: clear of the
        // badge, whose radius ends at 118, and inside the card's border. Shrinking stops at 12 px
        // whether or not the text fits by then.
        while (Canvas::measure(lang.pick(o.titleEn, o.titleZh), title) > 190 && title.px > 12) {
            title.px -= 1;
        }
        c.text(lang.pick(o.titleEn, o.titleZh), 220, 60, title);
        TextStyle price = lang.style(18, pal::yellow);
        // Centred on x = 160, a width of 300 leaves 10 pixels free on each side of the 320-pixel
        // card. The long Gift Pack line has the most need of this.
        while (Canvas::measure(lang.pick(o.priceEn, o.priceZh), price) > 300 && price.px > 10) {
            price.px -= 1;
        }
        c.text(lang.pick(o.priceEn, o.priceZh), 160, 140, price);
        kit.png("payUI/" + std::to_string(o.id) + ".png", c);
    }
    Canvas broke(320, 90);
    broke.roundRect(2, 2, 316, 86, 16, pal::red.withAlpha(0.92), pal::ink, 3);
    UiPainter::icon(broke, Icon::Coin, 44, 45, 22);
    broke.textFitted(lang.pick("Not enough gold!", "金币不足!"), 78, 308, 45, lang.style(26, pal::white));
    kit.png("payUI/isPay.png", broke);
    kit.buttonPair("payUI/ok", 180, 64, lang.pick("OK", "确定"), pal::green);
    kit.png("payUI/close.png", UiPainter::iconButton(60, Icon::Close, pal::red, false));
    kit.png("payUI/close_down.png", UiPainter::iconButton(60, Icon::Close, pal::red, true));
}

void PayArt::guide(UiKit& kit)
{
    const Language& lang = kit.lang();
    // The upgrade guide: dark everywhere except the upgrade button's corner (0..200, 0..100).
    // In a touch form and a keyboard-and-pad form.
    const std::pair<const char*, std::pair<const char*, const char*>> kForms[] = {
        {"payUI/ui_upgrade_mask.png", {"Tap UPGRADE to make your tank stronger!", "点击升级,让坦克更强!"}},
        {"payUI/ui_upgrade_mask_keys.png",
         {"Enter or A on UPGRADE makes your tank stronger!", "回车或A升级,让坦克更强!"}},
    };
    for (const auto& [file, words] : kForms) {
        Canvas mask(800, 480);
        cairo_t* cr = mask.cr();
        // With the even-odd rule, a point inside both rectangles counts as outside, so the inner
        // one becomes a hole. Under cairo's default winding rule, two rectangles drawn in the same
        // direction would fill as one solid sheet.
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, 0, 0, 800, 480);
        // Canvas y runs down from the top, so 384 to 476 is 4 to 96 counted from the bottom of the
        // 480-pixel screen: the button's corner with a 4-pixel margin.
        cairo_rectangle(cr, 4, 384, 192, 92);
        mask.setColor(pal::ink.withAlpha(0.7));
        // Filling also clears the path, so the two rectangles don't carry over into the shapes
        // drawn next.
        cairo_fill(cr);
        // The fill has zero alpha, so only the yellow frame is added and the button still shows
        // through the hole.
        mask.roundRect(4, 384, 192, 92, 12, pal::white.withAlpha(0), pal::yellow, 4);
        mask.text(lang.pick(words.first, words.second), 420, 330, lang.style(28, pal::yellow));
        mask.polygon({{230, 380}, {300, 350}, {290, 370}, {360, 372}, {360, 392}, {290, 392}, {300, 412}},
                     pal::yellow, pal::ink, 3);
        kit.png(file, mask);
    }

    AtlasPacker hand;
    for (int f = 1; f <= 2; ++f) {
        Canvas c(64, 80);
        // The second frame is the press: the hand sits 8 pixels lower and a ring appears above the
        // fingertip. Both frames use the same canvas size, which keeps the hand's movement inside
        // the picture.
        const double dy = f == 1 ? 0 : 8;
        c.roundRect(22, 4 + dy, 16, 40, 8, pal::cream, pal::ink, 3);
        c.roundRect(12, 30 + dy, 40, 40, 14, pal::cream, pal::ink, 3);
        if (f == 2) {
            c.circle(30, 6, 8, pal::white.withAlpha(0), pal::yellow, 3);
        }
        hand.add("guide_hand_" + std::to_string(f) + ".png", std::move(c));
    }
    // This bypasses kit.png(), so the language prefix and the "ui/" folder must be added by hand.
    // The texture's name begins with the language code; a code of "en" would give en_hand.png.
    hand.write(kit.out(), lang.prefix() + "ui/payUI/hand.plist", lang.code + "_hand.png");
}

void PayArt::write(UiKit& kit)
{
    items(kit);
    guide(kit);
}

} // namespace assetgen
