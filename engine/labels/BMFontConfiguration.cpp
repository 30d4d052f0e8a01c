/*
 * Loads text .fnt files and shares the resulting fonts. The text goes line by line through
 * splitLine into tag and key=value views, parse turns these into BMFontData, and create adds the
 * page texture and caches the font by full path. A bad number or code does not stop the parse: it
 * sets one flag shared by the lines, which create reports once the whole text is read. Labels then
 * query the finished font for glyphs and kerning.
 */
#include "engine/labels/BMFontConfiguration.h"

#include "engine/image/TextureCache.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/LoadProblems.h"
#include "engine/platform/MissingResources.h"
#include "engine/platform/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace eng {

namespace {

// The map holds a reference to each font, so a font no label uses stays loaded until purgeCache.
std::unordered_map<std::string, Ptr<BMFontConfiguration>>& cache()
{
    static std::unordered_map<std::string, Ptr<BMFontConfiguration>> fonts;
    return fonts;
}

constexpr long long kLastCode = 0x10FFFF;

// The tag of a line and its key=value pairs; quoted values may hold spaces.
struct FntLine {
    // The tag, keys and values are views into the parsed text, which must outlive the line; parse
    // copies what it keeps.
    std::string_view tag;
    std::map<std::string_view, std::string_view, std::less<>> values;

    // A finite number; anything else (inf, nan, beyond float) is the fallback.
    float number(std::string_view key, float fallback = 0.0f) const
    {
        auto it = values.find(key);
        // An absent key is not damage: the fallback is returned and the flag stays as it was.
        if (it == values.end()) {
            return fallback;
        }
        float v = fallback;
        const auto* begin = it->second.data();
        const auto [end, ec] = readReal(begin, begin + it->second.size(), v);
        if (ec != std::errc() || !std::isfinite(v)) {
            *damaged = true;
            return fallback;
        }
        return v;
    }
    // A character code 0..U+10FFFF, or nothing (and the line counted as damaged).
    std::optional<char32_t> code(std::string_view key) const
    {
        auto it = values.find(key);
        long long v = -1;
        if (it != values.end()) {
            const auto* begin = it->second.data();
            const auto [end, ec] = std::from_chars(begin, begin + it->second.size(), v);
            // The whole value must be digits, so "65x" is refused rather than read as 65.
            if (ec != std::errc() || end != begin + it->second.size()) {
                v = -1;
            }
        }
        // An absent key also ends here, since v is still -1.
        if (v < 0 || v > kLastCode) {
            *damaged = true;
            return std::nullopt;
        }
        return static_cast<char32_t>(v);
    }

    // Points at the flag owned by parse, which lets the const readers above set it. It must be set
    // before number or code is called; splitLine does so first.
    bool* damaged = nullptr;
    std::string_view text(std::string_view key) const
    {
        auto it = values.find(key);
        return it == values.end() ? std::string_view() : it->second;
    }
};

FntLine splitLine(std::string_view line, bool& damaged)
{
    FntLine out;
    out.damaged = &damaged;
    std::size_t i = 0;
    auto skipSpace = [&] {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) {
            ++i;
        }
    };
    skipSpace();
    const std::size_t tagStart = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') {
        ++i;
    }
    out.tag = line.substr(tagStart, i - tagStart);
    while (true) {
        skipSpace();
        if (i >= line.size()) {
            break;
        }
        const std::size_t keyStart = i;
        while (i < line.size() && line[i] != '=' && line[i] != ' ') {
            ++i;
        }
        const std::string_view key = line.substr(keyStart, i - keyStart);
        // A word with no '=' after it is dropped, and the scan goes on with the next one.
        if (i >= line.size() || line[i] != '=') {
            continue;
        }
        ++i;
        std::string_view value;
        if (i < line.size() && line[i] == '"') {
            const std::size_t end = line.find('"', i + 1);
            // Without a closing quote the value runs to the end of the line. The index then lands
            // one past the end, which the >= test at the top of the loop accepts.
            const std::size_t stop = end == std::string_view::npos ? line.size() : end;
            value = line.substr(i + 1, stop - i - 1);
            i = stop + 1;
        } else {
            const std::size_t start = i;
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') {
                ++i;
            }
            value = line.substr(start, i - start);
        }
        // emplace keeps the first value when a key is repeated on a line.
        out.values.emplace(key, value);
    }
    return out;
}

// Keeps the trailing slash so that a file name can be appended directly: "fonts/a.fnt" gives
// "fonts/". A path with no slash gives an empty string.
std::string folderOf(const std::string& path)
{
    const auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

} // namespace

std::optional<BMFontData> BMFontConfiguration::parse(std::string_view text)
{
    BMFontData data;
    bool haveCommon = false;
    bool damaged = false;
    std::size_t pos = 0;
    while (pos < text.size()) {
        // The last line may lack a newline; it then ends at the end of the text.
        std::size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const FntLine line = splitLine(text.substr(pos, end - pos), damaged);
        pos = end + 1;
        if (line.tag == "common") {
            data.lineHeight = line.number("lineHeight");
            data.base = line.number("base");
            haveCommon = true;
        } else if (line.tag == "page") {
            // A page line without an id counts as page 0, because the fallback is 0.
            if (line.number("id") == 0.0f) {
                data.pageFile = std::string(line.text("file"));
            }
        } else if (line.tag == "char") {
            // Only glyphs on page 0 are kept, as a font has a single texture. A char line with no
            // id is passed over here without being counted as damaged.
            if (line.number("page") != 0.0f || line.values.count("id") == 0) {
                continue;
            }
            const std::optional<char32_t> id = line.code("id");
            if (!id) {
                continue;
            }
            BMFontGlyph g;
            g.rect = Rect(line.number("x"), line.number("y"), line.number("width"), line.number("height"));
            g.xOffset = line.number("xoffset");
            g.yOffset = line.number("yoffset");
            g.xAdvance = line.number("xadvance");
            // When a code appears twice, the later line replaces the earlier one.
            data.glyphs[*id] = g;
        } else if (line.tag == "kerning") {
            const std::optional<char32_t> first = line.code("first");
            // Both codes are read before the test, so either one being absent or bad marks the
            // font as damaged and drops the pair.
            const std::optional<char32_t> second = line.code("second");
            if (first && second) {
                data.kernings[{*first, *second}] = line.number("amount");
            }
        }
    }
    // Layout needs a positive line height and a page picture to load, so without them there is no
    // font, however many glyphs were read.
    if (!haveCommon || data.pageFile.empty() || data.lineHeight <= 0.0f) {
        return std::nullopt;
    }
    data.damaged = damaged;
    return data;
}

Ptr<BMFontConfiguration> BMFontConfiguration::create(const std::string& fntFile)
{
    const FileUtils& files = *FileUtils::getInstance();
    const std::string fullPath = files.fullPathForFilename(fntFile);
    if (fullPath.empty()) {
        MissingResources::record(fntFile);
        return nullptr;
    }
    // A hit returns before the damage report below, so a damaged font is listed when it is loaded,
    // not each time it is requested.
    if (auto it = cache().find(fullPath); it != cache().end()) {
        return it->second;
    }
    const auto text = files.getStringFromFile(fullPath);
    auto data = text ? parse(*text) : std::nullopt;
    if (!data) {
        MissingResources::record(fntFile);
        return nullptr;
    }
    // A font with damaged lines is still used for the glyphs it has, but listed.
    if (data->damaged) {
        LoadProblems::record(fntFile + ": lines with impossible numbers or codes were skipped");
        MissingResources::record(fntFile);
    }
    // The page name is taken relative to the folder of the .fnt file, not to the search paths.
    Ptr<Texture2D> texture = TextureCache::getInstance()->addImage(folderOf(fullPath) + data->pageFile);
    if (!texture) {
        MissingResources::record(fntFile);
        return nullptr;
    }
    Ptr<BMFontConfiguration> font(new BMFontConfiguration());
    font->_data = std::move(*data);
    font->_texture = texture;
    font->_path = fntFile;
    // Stored only once everything has loaded, so a failed font is tried again on the next call.
    cache()[fullPath] = font;
    return font;
}

// Labels that hold a font keep it alive; a later create parses the file again into a separate
// object.
void BMFontConfiguration::purgeCache() { cache().clear(); }

// The pointer leads into this font's glyph map, so it must not be used after the font is gone.
const BMFontGlyph* BMFontConfiguration::findGlyph(char32_t c) const
{
    auto it = _data.glyphs.find(c);
    return it == _data.glyphs.end() ? nullptr : &it->second;
}

float BMFontConfiguration::kerning(char32_t first, char32_t second) const
{
    if (_data.kernings.empty()) {
        return 0.0f;
    }
    // The pair is ordered: the amount for A then V says nothing about V then A. An unlisted pair
    // gives 0.
    auto it = _data.kernings.find({first, second});
    return it == _data.kernings.end() ? 0.0f : it->second;
}

void BMFontConfiguration::reportMissing(char32_t c) const
{
    char code[16];
    // Pads to at least four hex digits, so 'A' is written as U+0041. Even eight digits would fit
    // the buffer with the prefix and terminator.
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c));
    MissingResources::record(_path + " " + code);
}

} // namespace eng
