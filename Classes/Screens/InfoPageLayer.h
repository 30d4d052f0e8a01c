#pragma once

#include "Widgets/MaskLayer.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

#include <string>

// A page over whatever screen is running (How to play, Credits): its own overlay dims and
// holds back what is under it, and its BACK button closes it, as Back on keys and pads does
// through the menu focus. Add it to the running scene at kZOrder.
class InfoPageLayer : public eng::Layer {
public:
    static constexpr int kZOrder = 300;
    static constexpr const char* kFont = "ui/common/task.fnt";

    // The page's picture, and where its BACK button stands.
    bool initWithPage(const std::string& picture, const eng::Vec2& back);
    void onEnter() override;

    // The picture and what is written over it; the overlay's front view.
    eng::Node* getPage() const { return _page.get(); }
    eng::ui::Button* getBackButton() const { return _back; }
    void close();

protected:
    // A line of text at `at` (design points), left aligned, made smaller to stay within
    // `width`; null when the font is missing.
    eng::LabelBMFont* write(const std::string& text, const eng::Vec2& at, float width, float scale);

private:
    eng::Ptr<MaskLayer> _overlay;
    eng::Ptr<eng::Node> _page;
    eng::ui::Button* _back = nullptr;
};
