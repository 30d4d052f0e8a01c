#pragma once

#include "engine/base/Node.h"
#include "engine/renderer/Texture2D.h"

#include <string>

namespace eng {

// Text drawn from a picture of equal-sized glyphs in rows; character c shows glyph
// c - startChar. Characters outside the picture leave a blank cell.
class LabelAtlas : public Node {
public:
    // Null (and the picture recorded) when the picture is missing or the glyph size is not positive.
    static Ptr<LabelAtlas> create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                  int itemHeight, int startChar);
    bool initWithString(const std::string& text, const std::string& charMapFile, int itemWidth,
                        int itemHeight, int startChar);

    LabelAtlas() { setAnchorPoint({0.5f, 0.5f}); }

    // Content size becomes (characters x glyph width) by glyph height.
    void setString(const std::string& text);
    const std::string& getString() const { return _text; }
    Texture2D* getTexture() const { return _texture.get(); }

    void draw(Renderer& renderer, const AffineTransform& worldTransform) override;

private:
    Ptr<Texture2D> _texture;
    std::string _text;
    int _itemWidth = 0;
    int _itemHeight = 0;
    int _startChar = 0;
};

} // namespace eng
