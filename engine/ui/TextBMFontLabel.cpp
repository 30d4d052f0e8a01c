#include "engine/platform/MissingResources.h"
#include "engine/ui/TextBMFont.h"

namespace eng::ui {

// Placeholder until bitmap-font labels exist: the font is always missing.
void TextBMFont::rebuildLabel()
{
    if (_label) {
        _label->removeFromParent();
        _label = nullptr;
    }
    if (!_fontFile.empty()) {
        MissingResources::record(_fontFile);
    }
    fitToLabel();
}

void TextBMFont::refreshText() { fitToLabel(); }

float TextBMFont::fontLineHeight() const { return 0.0f; }

} // namespace eng::ui
