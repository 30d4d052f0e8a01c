/*
 * Gives the UI tests a clean engine state and writes the pictures, atlases and fonts they load.
 * SetUp points the resource root at the writable folder, so a path given to a write method is the
 * same path the test later loads. writeAtlas and writeFont each write a text description and then
 * call writePng for the picture beside it.
 */
#include "tests/engine/ui/UiTestSupport.h"

#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/sprites/SpriteFrameCache.h"

#include <png.h>

#include <fstream>
#include <sstream>

namespace ui_test {

void UiFixture::SetUp()
{
    EngineFixture::SetUp();
    // Without emptying the caches, a picture loaded by an earlier test could be served for a new
    // file of the same name.
    eng::TextureCache::destroyInstance();
    eng::SpriteFrameCache::destroyInstance();
    eng::FileUtils::getInstance()->setResourceRoot(writableDir().string());
}

void UiFixture::TearDown()
{
    // The caches go before the base fixture takes down what it set up, the reverse of SetUp.
    eng::SpriteFrameCache::destroyInstance();
    eng::TextureCache::destroyInstance();
    EngineFixture::TearDown();
}

// Fills the picture with one colour given as 0xRRGGBBAA: 0xFF8000C0 becomes the bytes 255, 128, 0,
// 192.
std::filesystem::path UiFixture::writePng(const std::string& relativePath, int width, int height,
                                          std::uint32_t rgba) const
{
    // The empty file is written first to get the full path; libpng then overwrites it.
    const std::filesystem::path path = writeTempFile(relativePath, "");
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width * height) * 4);
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = static_cast<std::uint8_t>(rgba >> 24);
        pixels[i + 1] = static_cast<std::uint8_t>(rgba >> 16);
        pixels[i + 2] = static_cast<std::uint8_t>(rgba >> 8);
        pixels[i + 3] = static_cast<std::uint8_t>(rgba);
    }
    // libpng's simplified API needs the struct zeroed and the version set before it will write.
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(width);
    image.height = static_cast<png_uint_32>(height);
    image.format = PNG_FORMAT_RGBA;
    // A row stride of 0 means the rows are packed without gaps.
    png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr);
    return path;
}

// Lays the frames side by side from x = 0, all with y = 0. Sizes 10 x 20 and 30 x 5 give frames at
// x = 0 and x = 10 on a 40 x 20 sheet. Names go into the XML unescaped, so they must not contain
// characters such as & or <.
void UiFixture::writeAtlas(const std::string& plistPath, const std::string& sheetName,
                           const std::vector<std::pair<std::string, eng::Size>>& frames) const
{
    std::ostringstream xml;
    xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict><key>frames</key><dict>";
    int x = 0;
    int height = 1;
    for (const auto& [name, size] : frames) {
        const int w = static_cast<int>(size.width);
        const int h = static_cast<int>(size.height);
        xml << "<key>" << name << "</key><dict><key>frame</key><string>{{" << x << ",0},{" << w << "," << h
            << "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key><false/>"
            << "<key>sourceSize</key><string>{" << w << "," << h << "}</string></dict>";
        x += w;
        height = std::max(height, h);
    }
    xml << "</dict><key>metadata</key><dict><key>format</key><integer>2</integer><key>textureFileName</key><string>"
        << sheetName << "</string><key>size</key><string>{" << x << "," << height << "}</string></dict></dict></plist>";
    const std::filesystem::path plist = writeTempFile(plistPath, xml.str());
    // writePng expects a path relative to the writable folder, so the plist's full folder is
    // turned back into one.
    const std::filesystem::path folder = std::filesystem::relative(plist.parent_path(), writableDir());
    // With no frames x stays 0, and the picture is still made one pixel wide.
    writePng((folder / sheetName).string(), std::max(x, 1), height);
}

// Writes a text font with 37 glyphs: the digits, the lower-case letters and ':'. The glyphs stand
// in one row on a 512 x 64 page, so an advance of 13 still fits (481) while 14 would run over
// (518), and the line height may reach 64.
void UiFixture::writeFont(const std::string& fntPath, int lineHeight, int advance) const
{
    std::ostringstream fnt;
    std::string chars;
    for (char c = '0'; c <= '9'; ++c) chars += c;
    for (char c = 'a'; c <= 'z'; ++c) chars += c;
    chars += ':';
    fnt << "info face=\"t\" size=" << lineHeight << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 "
        << "aa=1 padding=0,0,0,0 spacing=1,1\n"
        << "common lineHeight=" << lineHeight << " base=" << lineHeight - 2 << " scaleW=512 scaleH=64 pages=1 packed=0\n"
        << "page id=0 file=\"font.png\"\nchars count=" << chars.size() << "\n";
    int x = 0;
    for (char c : chars) {
        fnt << "char id=" << static_cast<int>(c) << " x=" << x << " y=0 width=" << advance << " height=" << lineHeight
            << " xoffset=0 yoffset=0 xadvance=" << advance << " page=0 chnl=15\n";
        x += advance;
    }
    fnt << "kernings count=0\n";
    const std::filesystem::path file = writeTempFile(fntPath, fnt.str());
    const std::filesystem::path folder = std::filesystem::relative(file.parent_path(), writableDir());
    // Fonts in the same folder share this page; a second call just writes a picture of the same
    // size and colour again.
    writePng((folder / "font.png").string(), 512, 64);
}

} // namespace ui_test
