#pragma once

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/renderer/Texture2D.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace eng {

// One glyph of a bitmap font: its pixel rectangle in the page (origin top-left),
// where to draw it relative to the pen (y down from the line's top) and how far to move on.
struct BMFontGlyph {
    Rect rect;
    float xOffset = 0.0f;
    float yOffset = 0.0f;
    float xAdvance = 0.0f;
};

// What a text .fnt file says, before the page picture is loaded.
struct BMFontData {
    float lineHeight = 0.0f;
    float base = 0.0f;
    std::string pageFile;
    std::unordered_map<char32_t, BMFontGlyph> glyphs;
    std::map<std::pair<char32_t, char32_t>, float> kernings;
    bool damaged = false; // some line had an impossible number or code and was skipped
};

// A parsed bitmap font with its page texture, shared by every label using the file.
class BMFontConfiguration : public Ref {
public:
    // Cached by full path. Null (and the name recorded) when the file or its page is
    // missing or the file is damaged.
    static Ptr<BMFontConfiguration> create(const std::string& fntFile);
    static void purgeCache();
    // Parses the text form; empty when the text is not a usable one-page font.
    static std::optional<BMFontData> parse(std::string_view text);

    const BMFontData& getData() const { return _data; }
    Texture2D* getTexture() const { return _texture.get(); }
    const std::string& getPath() const { return _path; }
    const BMFontGlyph* findGlyph(char32_t c) const;
    float kerning(char32_t first, char32_t second) const;
    // Records a missing character once per font.
    void reportMissing(char32_t c) const;

private:
    BMFontConfiguration() = default;

    BMFontData _data;
    Ptr<Texture2D> _texture;
    std::string _path;
};

} // namespace eng
