#pragma once

#include "engine/labels/LabelBMFont.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

// Text drawn with a bitmap font (.fnt). Its size is the size of the drawn text.
class TextBMFont : public Widget {
public:
    static Ptr<TextBMFont> create();
    static Ptr<TextBMFont> create(const std::string& text, const std::string& fontFile);
    bool init() override;

    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    void setFntFile(const std::string& fontFile);
    const std::string& getFntFile() const { return _fontFile; }
    // The drawn label, or null while the font is missing.
    LabelBMFont* getLabel() const { return _label.get(); }

protected:
    // Glyph scale of the drawn label (1 for plain bitmap-font text).
    void setLabelScale(float scale);
    // The font's line height in points, 0 while the font is missing.
    float fontLineHeight() const;

private:
    void rebuildLabel();
    void refreshText();
    void fitToLabel();

    std::string _text;
    std::string _fontFile;
    float _labelScale = 1.0f;
    Ptr<LabelBMFont> _label;
};

// Text with a point size and a colour; glyphs come from a bitmap font scaled so that its
// line height matches the size.
class Text : public TextBMFont {
public:
    static constexpr const char* kDefaultFont = "common/task.fnt";

    static Ptr<Text> create();
    static Ptr<Text> create(const std::string& text, const std::string& fontFile, float fontSize);
    bool init() override;

    void setFontName(const std::string& fontFile);
    const std::string& getFontName() const { return getFntFile(); }
    // Points; 0 or less keeps the font's own size.
    void setFontSize(float size);
    float getFontSize() const { return _fontSize; }
    void setTextColor(const Color3B& color) { setColor(color); }
    const Color3B& getTextColor() const { return getColor(); }

private:
    void applyFontSize();

    float _fontSize = 0.0f;
};

} // namespace eng::ui
