#pragma once

#include "engine/base/Node.h"
#include "engine/labels/BMFontConfiguration.h"
#include "engine/renderer/Renderer.h"

#include <string>
#include <vector>

namespace eng {

enum class TextHAlignment { Left,
                            Center,
                            Right };

// UTF-8 text drawn with a bitmap font, one quad per glyph. Lines break at '\n' only;
// each line is aligned within the label's width (the widest line, or the width given
// when that is larger). Characters the font lacks are skipped.
class LabelBMFont : public Node {
public:
    static Ptr<LabelBMFont> create();
    // Null (and the name recorded) when the font is missing or damaged.
    static Ptr<LabelBMFont> create(const std::string& text, const std::string& fntFile, float width = 0.0f,
                                   TextHAlignment alignment = TextHAlignment::Left);
    bool init() override;
    bool initWithString(const std::string& text, const std::string& fntFile, float width = 0.0f,
                        TextHAlignment alignment = TextHAlignment::Left);

    LabelBMFont() { setAnchorPoint({0.5f, 0.5f}); }

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    // False (font unchanged) when the font cannot be loaded.
    bool setFntFile(const std::string& fntFile);
    const BMFontConfiguration* getFont() const { return _font.get(); }

    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return _alignment; }
    void setWidth(float width);
    float getWidth() const { return _width; }

    // Number of glyph quads the current text draws.
    std::size_t getGlyphCount() const { return _quads.size(); }
    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    void layout();

    Ptr<BMFontConfiguration> _font;
    std::string _text;
    float _width = 0.0f;
    TextHAlignment _alignment = TextHAlignment::Left;
    // Positions in the node's space; colours filled in at draw time.
    std::vector<Quad> _quads;
};

} // namespace eng
