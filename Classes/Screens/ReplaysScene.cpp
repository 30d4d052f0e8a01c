/*
 * Shows the kept replays as rows built from a shelf of callbacks that outlives the screen. The
 * shelf has to be set before a scene is made, because init reads the list and the career once and
 * lays out its widgets from those copies. A touch on WATCH goes back to the shelf with the row's
 * file name, while the complete button opens a card over this screen. Both ways of leaving, arrow
 * and key, meet in goBack, which fades to a new title scene. The raw widget pointers are borrowed
 * from the node tree, which owns the widgets.
 */
#include "Screens/ReplaysScene.h"

#include "Screens/GameCompleteLayer.h"
#include "Screens/GameScene.h"
#include "Screens/LogoScene.h"
#include "Systems/AudioHelper.h"
#include "Systems/GameTexts.h"
#include "Systems/LanguagePath.h"

#include "engine/app/Application.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/scene/Director.h"
#include "engine/scene/TransitionFade.h"
#include "engine/sprites/Sprite.h"

#include <cstdio>

namespace {

constexpr const char* kButtonSound = "sounds/button.mp3";
constexpr const char* kBackground = "ui/common/common_bg.png";
constexpr const char* kBack = "ui/levelUI/btn_back.png";
constexpr const char* kBackDown = "ui/levelUI/btn_back_down.png";
constexpr const char* kWatch = "ui/levelUI/btn_watch.png";
constexpr const char* kWatchDown = "ui/levelUI/btn_watch_down.png";
constexpr const char* kComplete = "ui/replaysUI/btn_complete.png";
constexpr const char* kCompleteDown = "ui/replaysUI/btn_complete_down.png";
constexpr eng::Vec2 kCompletePoint{680.0f, 440.0f};
constexpr const char* kFont = "ui/common/task.fnt";
constexpr const char* kWatchName = "watchBtn";
constexpr float kFadeSeconds = 0.5f;
// The list box ends at 16 + 372 = 388, which leaves the band around this height to the bar and its
// buttons.
constexpr float kTopBarY = 440.0f;
constexpr eng::Vec2 kBackPoint{44.0f, 440.0f};
// The list fills the screen under the top bar.
constexpr eng::Rect kListBox{40.0f, 16.0f, 720.0f, 372.0f};
constexpr float kRowMargin = 6.0f;
constexpr float kTextInset = 14.0f;
constexpr float kTextScale = 0.62f;
// Measured from the row's right edge, so the button keeps its place at the end whatever the width
// of the row picture.
constexpr float kWatchInset = 46.0f;

// Built on first use and kept until the program ends, so the callbacks survive each change of
// scene. Callers get a reference and so see the shelf as it is at that moment.
ReplaysScene::Shelf& shelf()
{
    static ReplaysScene::Shelf kept;
    return kept;
}

void playButtonSound() { AudioHelper::getInstance()->playSound(kButtonSound); }

std::string localised(const char* path) { return languagePath + path; }

bool english() { return eng::Application::getInstance()->getCurrentLanguage() == eng::LanguageType::English; }

// Any language other than English gets the Chinese text. Callers copy the view into a std::string,
// since a view does not promise the terminating zero that c_str() gives.
std::string_view pick(const GameTexts::Text& text, bool inEnglish) { return inEnglish ? text.en : text.zh; }

} // namespace

// Replaces all three callbacks at once. A screen already open keeps its rows, but its WATCH
// buttons use the new shelf, as they look it up when touched.
void ReplaysScene::setShelf(Shelf kept) { shelf() = std::move(kept); }

// The list callback alone decides; the other two may be empty and are tested before each call.
bool ReplaysScene::hasShelf() { return static_cast<bool>(shelf().list); }

eng::Ptr<eng::Scene> ReplaysScene::createScene()
{
    eng::Ptr<eng::Scene> scene = eng::Scene::create();
    eng::Ptr<ReplaysScene> layer = create();
    if (!scene || !layer) {
        return nullptr;
    }
    scene->addChild(layer);
    return scene;
}

eng::Ptr<ReplaysScene> ReplaysScene::create() { return eng::createWithInit<ReplaysScene>(); }

bool ReplaysScene::init()
{
    if (!eng::Layer::init()) {
        return false;
    }
    // Must come before addList, which lays out whatever is in _replays. Without a list callback it
    // stays empty and the screen shows the nothing-kept line.
    if (shelf().list) {
        _replays = shelf().list();
    }
    if (eng::Ptr<eng::Sprite> background = eng::Sprite::create(localised(kBackground))) {
        background->setAnchorPoint({0.0f, 0.0f});
        addChild(background);
    }
    addList();
    addTopBar();
    addCompleteButton();
    addBackKeyListener();
    return true;
}

// The arguments must keep the order and types of the placeholders in kReplayRow, in both
// languages. Map 1, level 2 and tank 2 give the "1-2  Tank 2" part of the row.
std::string ReplaysScene::rowText(const KeptReplay& replay, bool inEnglish)
{
    const BattleResult& r = replay.result;
    const std::string kind(pick(replay.best ? GameTexts::kReplayBest : GameTexts::kReplayRecent, inEnglish));
    const std::string result(pick(r.won ? GameTexts::kReplayWon : GameTexts::kReplayLost, inEnglish));
    const std::string time = GameScene::formatPlayTime(r.seconds);
    // The first ten characters are the day: "2026-12-31T08:00:00Z" becomes "2026-12-31". A shorter
    // or empty date is taken as it is, since substr from 0 does not throw.
    const std::string day = replay.date.substr(0, 10);
    const std::string format(pick(GameTexts::kReplayRow, inEnglish));
    // snprintf writes at most 255 characters and a terminator, so a longer row is cut rather than
    // written past the buffer.
    char line[256];
    std::snprintf(line, sizeof line, format.c_str(), kind.c_str(), r.map, r.level, r.tank, result.c_str(), time.c_str(),
                  r.kills, r.gold, day.c_str());
    return line;
}

void ReplaysScene::addTopBar()
{
    eng::Ptr<eng::Sprite> bar = eng::Sprite::create(localised(kTopBar));
    if (bar) {
        bar->setPosition({400.0f, kTopBarY});
        addChild(bar);
    }
    eng::Ptr<eng::ui::Button> back = eng::ui::Button::create(localised(kBack), localised(kBackDown));
    // Without the arrow the screen can still be left, because init adds the key listener
    // separately.
    if (!back) {
        return;
    }
    back->setName("backBtn");
    back->setPosition(kBackPoint);
    back->addTouchEventListener([this](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) {
            goBack();
        }
    });
    addChild(back);
    _backBtn = back.get();
}

void ReplaysScene::addCompleteButton()
{
    // A missing callback and an unfinished game both end as an empty optional, and then no button
    // is made.
    const std::optional<Career> career = shelf().completed ? shelf().completed() : std::nullopt;
    if (!career) {
        return;
    }
    eng::Ptr<eng::ui::Button> button = eng::ui::Button::create(localised(kComplete), localised(kCompleteDown));
    if (!button) {
        return;
    }
    button->setPosition(kCompletePoint);
    // The figures are copied into the handler, since the local career is gone by the time of a
    // touch.
    button->addTouchEventListener([this, figures = *career](eng::Ref*, eng::ui::TouchEventType type) {
        if (type == eng::ui::TouchEventType::Ended) {
            playButtonSound();
            GameCompleteLayer::showOver(*this, figures);
        }
    });
    addChild(button);
    _completeBtn = button.get();
}

void ReplaysScene::addList()
{
    // Either the label or the list is made, so at least one of _empty and _list is null.
    if (_replays.empty()) {
        eng::Ptr<eng::LabelBMFont> none =
            eng::LabelBMFont::create(std::string(pick(GameTexts::kReplaysNone, english())), localised(kFont));
        if (none) {
            none->setPosition({400.0f, 220.0f});
            addChild(none);
            _empty = none.get();
        }
        return;
    }
    eng::Ptr<eng::ui::ListView> list = eng::ui::ListView::create();
    if (!list) {
        return;
    }
    list->setContentSize(kListBox.size);
    list->setPosition(kListBox.origin);
    list->setItemsMargin(kRowMargin);
    std::vector<eng::Ptr<eng::ui::Widget>> rows;
    // A row that could not be made is left out, so later rows move up one place in the list. The
    // file name is tied to its button in makeRow and stays right even then.
    for (std::size_t i = 0; i < _replays.size(); ++i) {
        if (eng::Ptr<eng::ui::Widget> row = makeRow(i)) {
            rows.push_back(row);
        }
    }
    list->pushBackCustomItems(rows);
    addChild(list);
    _list = list.get();
}

eng::Ptr<eng::ui::Widget> ReplaysScene::makeRow(std::size_t index)
{
    eng::Ptr<eng::ui::ImageView> row = eng::ui::ImageView::create(localised(kRow));
    if (!row) {
        return nullptr;
    }
    const eng::Size size = row->getContentSize();
    // Text and button are each optional: a row lacking one of them is still listed with the other.
    if (eng::Ptr<eng::LabelBMFont> text = eng::LabelBMFont::create(rowText(_replays[index], english()), localised(kFont))) {
        text->setAnchorPoint({0.0f, 0.5f});
        text->setScale(kTextScale);
        text->setPosition({kTextInset, size.height / 2.0f});
        row->addChild(text);
    }
    if (eng::Ptr<eng::ui::Button> watch = eng::ui::Button::create(localised(kWatch), localised(kWatchDown))) {
        watch->setName(kWatchName);
        watch->setPosition({size.width - kWatchInset, size.height / 2.0f});
        // The handler holds its own copy of the name and neither this scene nor _replays, so it
        // does not depend on either still being there.
        const std::string file = _replays[index].file;
        watch->addTouchEventListener([file](eng::Ref*, eng::ui::TouchEventType type) {
            if (type != eng::ui::TouchEventType::Ended) {
                return;
            }
            playButtonSound();
            if (shelf().watch) {
                shelf().watch(file);
            }
        });
        row->addChild(watch);
    }
    return row;
}

// Counts places in the list, not in _replays. With no list, no such child or a child that is not a
// button, the result is null.
eng::ui::Button* ReplaysScene::getWatchButton(std::size_t row) const
{
    eng::ui::Widget* item = _list != nullptr ? _list->getItem(row) : nullptr;
    return item != nullptr ? dynamic_cast<eng::ui::Button*>(item->getChildByName(kWatchName)) : nullptr;
}

void ReplaysScene::addBackKeyListener()
{
    eng::Ptr<eng::EventListenerKeyboard> keys = eng::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](eng::KeyCode key, eng::Event*) {
        if (key == eng::KeyCode::Back) {
            goBack();
        }
    };
    // Ties the listener to this node in the scene graph, which matters because its handler uses
    // this.
    eng::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(keys, this);
}

void ReplaysScene::goBack()
{
    // The fade lasts half a second, during which the arrow or key could come again; the flag stops
    // a second title scene from being started.
    if (_leaving) {
        return;
    }
    eng::Ptr<eng::Scene> title = LogoScene::createScene();
    if (!title) {
        return;
    }
    // Set only once the title exists, so after a failed attempt the player can try again.
    _leaving = true;
    playButtonSound();
    eng::Director::getInstance()->replaceScene(eng::TransitionFade::create(kFadeSeconds, title.get()));
}
