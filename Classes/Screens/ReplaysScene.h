#pragma once

#include "Systems/BestsBook.h"

#include "engine/labels/LabelBMFont.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// One kept replay as the Replays screen lists it.
struct KeptReplay {
    std::string file;
    BattleResult result;
    std::string date;  // "YYYY-MM-DDTHH:MM:SSZ"
    bool best = false; // its level's best run, else one of the last battles
};

// The kept replays, reached from the title: one row for each with its figures and a WATCH
// button; the back arrow and the Back key return to the title.
class ReplaysScene : public eng::Layer {
public:
    // Where the rows come from and what WATCH does; the program sets it in a window.
    struct Shelf {
        std::function<std::vector<KeptReplay>()> list = {};
        std::function<void(const std::string& file)> watch = {};
        // The career once the game has been finished, else nothing: its card is then here too.
        std::function<std::optional<Career>()> completed = {};
    };
    static void setShelf(Shelf shelf);
    // Whether a shelf is in place: the title shows its button only then.
    static bool hasShelf();

    static constexpr const char* kTopBar = "ui/replaysUI/replays_top_bg.png";
    static constexpr const char* kRow = "ui/replaysUI/replay_row.png";

    static eng::Ptr<eng::Scene> createScene();
    static eng::Ptr<ReplaysScene> create();
    bool init() override;

    // "Best  1-2  Tank 2  WON  1:11  40 kills  300 gold  2026-12-31" in the language given.
    static std::string rowText(const KeptReplay& replay, bool english);

    eng::ui::ListView* getList() const { return _list; }
    eng::ui::Widget* getBackButton() const { return _backBtn; }
    // Opens the game-complete card again; null until the game has been finished.
    eng::ui::Button* getCompleteButton() const { return _completeBtn; }
    // Row `row`'s WATCH button, or null.
    eng::ui::Button* getWatchButton(std::size_t row) const;
    // The line saying there is nothing kept, or null when rows are listed.
    eng::LabelBMFont* getEmptyLabel() const { return _empty; }
    const std::vector<KeptReplay>& getReplays() const { return _replays; }

private:
    void addTopBar();
    void addList();
    void addCompleteButton();
    eng::Ptr<eng::ui::Widget> makeRow(std::size_t index);
    void addBackKeyListener();
    void goBack();

    std::vector<KeptReplay> _replays;
    eng::ui::ListView* _list = nullptr;
    eng::ui::Widget* _backBtn = nullptr;
    eng::ui::Button* _completeBtn = nullptr;
    eng::LabelBMFont* _empty = nullptr;
    bool _leaving = false;
};
