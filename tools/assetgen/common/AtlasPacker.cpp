/*
 * Gathers named canvases and lays them out left to right on shelves in one image, then describes
 * that image in a property list. The write step asks pack for a drawing order and a sheet width,
 * places the frames, and only then knows the height and can create the image. Drawing follows the
 * packed order, while the property list and the contact sheet keep the order in which frames were
 * added.
 */
#include "common/AtlasPacker.h"

#include "common/AssetOutput.h"
#include "common/PlistWriter.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace assetgen {

namespace {
constexpr int kPadding = 2;

// "{a,b}", appended piece by piece: GCC 12 at -O3 wrongly sees an overlapping copy in
// "{" + std::to_string(a), the literal-first form.
std::string pair(int a, int b)
{
    std::string text = "{";
    text += std::to_string(a);
    text += ',';
    text += std::to_string(b);
    text += '}';
    return text;
}

// Nests two pairs as origin and size: 2, 2, 60, 40 gives "{{2,2},{60,40}}".
std::string rect(int x, int y, int w, int h)
{
    std::string text = "{";
    text += pair(x, y);
    text += ',';
    text += pair(w, h);
    text += '}';
    return text;
}
} // namespace

void AtlasPacker::add(std::string name, Canvas frame) { _frames.push_back({std::move(name), std::move(frame)}); }

// Fills `order` with pointers into _frames, so they hold only while no frame is added. The
// returned height is 0 because it is not known until write has placed the shelves.
AtlasPacker::Sheet AtlasPacker::pack(std::vector<const Frame*>& order) const
{
    // Tallest first, name as tie-break: a stable shelf layout.
    for (const Frame& f : _frames) {
        order.push_back(&f);
    }
    std::stable_sort(order.begin(), order.end(), [](const Frame* a, const Frame* b) {
        if (a->canvas.height() != b->canvas.height()) {
            return a->canvas.height() > b->canvas.height();
        }
        return a->name < b->name;
    });
    long area = 0;
    int widest = 0;
    for (const Frame* f : order) {
        area += static_cast<long>(f->canvas.width() + kPadding) * (f->canvas.height() + kPadding);
        widest = std::max(widest, f->canvas.width() + 2 * kPadding);
    }
    int width = 128;
    // Doubles the width until the widest frame fits with padding on both sides and a square of
    // that width holds the padded area plus a quarter for shelf waste. An area of 20000 asks for
    // 25000: 128 squared is 16384, so the width becomes 256.
    while (width < widest || static_cast<long>(width) * width < area * 5 / 4) {
        width *= 2;
    }
    width = std::min(width, 2048);
    return {width, 0};
}

void AtlasPacker::write(AssetOutput& out, std::string_view plistPath, std::string_view contactName) const
{
    std::vector<const Frame*> order;
    Sheet sheet = pack(order);
    std::map<const Frame*, std::pair<int, int>> places;
    int x = kPadding;
    int y = kPadding;
    int shelf = 0;
    for (const Frame* f : order) {
        // Starts a new shelf when the frame and its right padding would cross the edge. On a 128
        // wide sheet, frames 60 wide land at x = 2 and 64; a third would need 126 + 60 + 2 = 188
        // and wraps.
        if (x + f->canvas.width() + kPadding > sheet.width) {
            x = kPadding;
            y += shelf + kPadding;
            shelf = 0;
        }
        places[f] = {x, y};
        x += f->canvas.width() + kPadding;
        shelf = std::max(shelf, f->canvas.height());
    }
    sheet.height = y + shelf + kPadding;
    // Rounds up to a multiple of 4, so 130 becomes 132. With no frames the height is 2 + 0 + 2 =
    // 4.
    sheet.height = (sheet.height + 3) / 4 * 4;

    Canvas image(sheet.width, sheet.height);
    for (const Frame* f : order) {
        image.blit(f->canvas, places[f].first, places[f].second);
    }
    std::string plist(plistPath);
    // Cuts the last six characters, the length of ".plist", so the path must end that way:
    // "a/b.plist" gives "a/b.png" and the name "b.png". Without a slash, npos + 1 wraps to 0 and
    // the whole path is the name.
    const std::string sheetPath = plist.substr(0, plist.size() - 6) + ".png";
    const std::string sheetName = sheetPath.substr(sheetPath.find_last_of('/') + 1);
    out.png(sheetPath, image);

    PlistWriter w;
    w.beginDict().key("frames").beginDict();
    for (const Frame& f : _frames) {
        const auto [fx, fy] = places[&f];
        const std::string size = pair(f.canvas.width(), f.canvas.height());
        w.key(f.name).beginDict();
        w.entry("frame", rect(fx, fy, f.canvas.width(), f.canvas.height()));
        w.entry("offset", "{0,0}");
        w.key("rotated").boolean(false);
        w.entry("sourceSize", size);
        w.endDict();
    }
    w.endDict();
    w.key("metadata").beginDict();
    w.entryInt("format", 2);
    w.entry("textureFileName", sheetName);
    w.entry("size", pair(sheet.width, sheet.height));
    w.endDict().endDict();
    out.text(plistPath, w.finish());
    writeContact(out, contactName);
}

void AtlasPacker::writeContact(AssetOutput& out, std::string_view contactName) const
{
    constexpr int kCell = 150;
    constexpr int kLabel = 18;
    const int columns = 8;
    // Rounds up, so 9 frames take 2 rows. No frames give 0 rows, and the max below still leaves
    // one blank row.
    const int rows = static_cast<int>((_frames.size() + columns - 1) / columns);
    Canvas sheet(columns * kCell, std::max(1, rows) * (kCell + kLabel));
    sheet.fillRect(0, 0, sheet.width(), sheet.height(), Rgba::hex(0x7d8b99));
    TextStyle label{11, pal::white, pal::ink, 0, false, false};
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        const Frame& f = _frames[i];
        const int cx = static_cast<int>(i % columns) * kCell;
        const int cy = static_cast<int>(i / columns) * (kCell + kLabel);
        // Checks behind each frame show its transparency.
        for (int ty = 0; ty < kCell; ty += 10) {
            for (int tx = 0; tx < kCell; tx += 10) {
                const bool dark = ((tx + ty) / 10) % 2 == 0;
                sheet.fillRect(cx + tx, cy + ty, 10, 10, dark ? Rgba::hex(0x9aa6b2) : Rgba::hex(0xb8c2cc));
            }
        }
        // Shrinks the longer side to at most 142 and never enlarges. A 284 x 100 frame gets scale
        // 0.5 and is drawn 142 x 50, centred in its cell.
        const double scale = std::min(1.0, (kCell - 8.0) / std::max(f.canvas.width(), f.canvas.height()));
        const double w = f.canvas.width() * scale;
        const double h = f.canvas.height() * scale;
        sheet.blitScaled(f.canvas, cx + (kCell - w) / 2, cy + (kCell - h) / 2, w, h);
        sheet.fillRect(cx, cy + kCell, kCell, kLabel, pal::ink);
        sheet.text(f.name, cx + kCell / 2.0, cy + kCell + kLabel / 2.0, label);
    }
    out.contact(contactName, sheet);
}

} // namespace assetgen
