#pragma once

#include "Systems/BestsBook.h"
#include "Widgets/MaskLayer.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/ui/Button.h"

#include <string>

// The card of a finished game: the whole career's time, battles, kills and gold, with OK.
// It comes once, after the first win of the last level, and again from the Replays screen.
class GameCompleteLayer : public eng::Layer {
public:
    static constexpr const char* kCard = "ui/replaysUI/complete_bg.png";
    static constexpr int kZOrder = 200;

    static eng::Ptr<GameCompleteLayer> create(const Career& career);
    bool initWithCareer(const Career& career);
    // On an overlay of its own over `screen`, as the screens open their popups.
    static GameCompleteLayer* showOver(eng::Node& screen, const Career& career);

    // "1:02:03" for an hour and more, else "2:03".
    static std::string timeText(double seconds);
    // The card's four lines in the language given.
    static std::string figuresText(const Career& career, bool english);

    eng::LabelBMFont* getFigures() const { return _figures; }
    eng::ui::Button* getCloseButton() const { return _close; }
    void close();

private:
    eng::LabelBMFont* _figures = nullptr;
    eng::ui::Button* _close = nullptr;
    MaskLayer* _overlay = nullptr;
};
