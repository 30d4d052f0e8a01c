/*
 * Builds a single overview picture and an HTML table from screenshots saved in two language
 * folders. The English folder decides which names appear and in what order; the matching Chinese
 * file is looked up by the same name. Each shot is shrunk by averaging and copied into a fixed
 * grid, where one cell holds a language pair.
 */
#include "tools/gallery/ContactSheet.h"

#include "backends/sdl/RgbaImage.h"
#include "engine/image/ImageDecoder.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace gallery {

namespace {

constexpr int kShrink = 4;
// Thumbnails are 200 by 120, the size of an 800 by 480 shot divided by four.
constexpr int kThumbW = 800 / kShrink;
constexpr int kThumbH = 480 / kShrink;
constexpr int kGap = 6;
constexpr int kPairsPerRow = 4;

eng::Ptr<eng::Texture2D> load(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return eng::ImageDecoder::decode(bytes, path.string());
}

// Box-filtered copy of `picture` with its top-left corner at (x, y) of the sheet.
void paste(eng::sdl::RgbaImage& sheet, const eng::Texture2D& picture, int x, int y)
{
    // A larger picture is cropped to the thumbnail size. A smaller one is copied only as far as
    // whole blocks reach: 790 pixels give 197 columns, so no read passes the edge.
    const int w = std::min(kThumbW, picture.getPixelsWide() / kShrink);
    const int h = std::min(kThumbH, picture.getPixelsHigh() / kShrink);
    const auto& src = picture.getPixels();
    for (int ty = 0; ty < h; ++ty) {
        for (int tx = 0; tx < w; ++tx) {
            for (int c = 0; c < 4; ++c) {
                int sum = 0;
                for (int dy = 0; dy < kShrink; ++dy) {
                    for (int dx = 0; dx < kShrink; ++dx) {
                        const int sx = tx * kShrink + dx;
                        const int sy = ty * kShrink + dy;
                        sum += src[static_cast<std::size_t>((sy * picture.getPixelsWide() + sx) * 4 + c)];
                    }
                }
                const std::size_t at = static_cast<std::size_t>(((y + ty) * sheet.width + x + tx) * 4 + c);
                // Sixteen samples of at most 255 sum to 4080, so the average fits a byte; the
                // division rounds down. The caller must pick x and y so that the copy fits on the
                // sheet.
                sheet.pixels[at] = static_cast<std::uint8_t>(sum / (kShrink * kShrink));
            }
        }
    }
}

} // namespace

bool writeContactSheet(const std::string& dir)
{
    const std::filesystem::path root(dir);
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code overload, a folder that cannot be opened yields no entries instead of
    // throwing, and the empty list is handled below.
    for (const auto& entry : std::filesystem::directory_iterator(root / "en", ec)) {
        if (entry.path().extension() == ".png") {
            names.push_back(entry.path().stem().string());
        }
    }
    if (names.empty()) {
        std::fprintf(stderr, "gallery: no shots under %s/en\n", dir.c_str());
        return false;
    }
    // Directory order is unspecified, so sorting keeps the layout the same between runs.
    std::sort(names.begin(), names.end());
    // Rounds up, so nine names take (9 + 3) / 4 = 3 rows.
    const int rows = (static_cast<int>(names.size()) + kPairsPerRow - 1) / kPairsPerRow;
    eng::sdl::RgbaImage sheet;
    // A pair cell is 2 * 200 + 3 * 6 = 418 wide, with a gap before, between and after its
    // pictures; four cells make 1672.
    sheet.width = kPairsPerRow * (2 * kThumbW + 3 * kGap);
    sheet.height = rows * (kThumbH + kGap) + kGap;
    sheet.pixels.assign(static_cast<std::size_t>(sheet.width * sheet.height * 4), 40);
    std::ofstream html(root / "index.html");
    html << "<!doctype html><meta charset=utf-8><title>Gallery</title>\n"
            "<p><img src=contact_sheet.png>\n<table>\n";
    for (std::size_t i = 0; i < names.size(); ++i) {
        const int x = static_cast<int>(i % kPairsPerRow) * (2 * kThumbW + 3 * kGap) + kGap;
        const int y = static_cast<int>(i / kPairsPerRow) * (kThumbH + kGap) + kGap;
        for (int lang = 0; lang < 2; ++lang) {
            const char* folder = lang == 0 ? "en" : "zh";
            // A shot that cannot be decoded leaves its place at the fill value, and the others
            // keep their positions.
            if (eng::Ptr<eng::Texture2D> picture = load(root / folder / (names[i] + ".png"))) {
                paste(sheet, *picture, x + lang * (kThumbW + kGap), y);
            }
        }
        html << "<tr><th>" << names[i] << "<td><img src=en/" << names[i] << ".png><td><img src=zh/" << names[i]
             << ".png>\n";
    }
    html << "</table>\n";
    return eng::sdl::writePng(sheet, (root / "contact_sheet.png").string());
}

} // namespace gallery
