/*
 * Turns keys into moves of a frame over the buttons FocusScan finds, and into made-up touches on
 * them. A key marks keys as the input in use and then moves, pages or confirms; a touch from
 * outside clears that mark and hides the frame. Between inputs a scheduled refresh scans the front
 * again and reseats the frame when the front changed or the framed button dropped out. Button
 * lists are scanned afresh for each use, so a remembered button is looked up in a new list before
 * it is stepped from or tapped. install must run first, since it registers the listeners and the
 * ticker.
 */
#include "Input/MenuFocus.h"

#include "Controller/Battle.h"
#include "Input/FocusFrame.h"
#include "Input/FocusScan.h"
#include "Input/FocusStep.h"
#include "Input/KeyLegend.h"
#include "Systems/Notifications.h"
#include "Widgets/MaskLayer.h"
#include "Widgets/VolumeSlider.h"

#include "engine/base/Scheduler.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>

namespace {

// What Back presses: a dialog's way out that closes it, or a screen's way back.
constexpr std::array<std::string_view, 3> kDialogCloseNames{"closeBtn", "cancelBtn", "resumeBtn"};
constexpr std::array<std::string_view, 2> kScreenBackNames{"backBtn", "closeBtn"};

eng::Vec2 centreOf(const eng::Node& node) { return FocusScan::centreOf(node); }

bool contains(const std::vector<eng::Node*>& nodes, const eng::Node* node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

// The order of the names outranks the order on screen: with "resumeBtn" above "closeBtn" in a
// dialog, "closeBtn" is still the one returned.
template <std::size_t N>
eng::Node* named(const std::vector<eng::Node*>& nodes, const std::array<std::string_view, N>& names)
{
    for (std::string_view name : names) {
        for (eng::Node* node : nodes) {
            if (node->getName() == name) {
                return node;
            }
        }
    }
    return nullptr;
}

// A function-local static, so the source can be set before the MenuFocus instance exists. It is
// empty until then, and calling an empty std::function throws, so test it first.
std::function<bool()>& padInUse()
{
    static std::function<bool()> source;
    return source;
}

} // namespace

void MenuFocus::setPadInUse(std::function<bool()> source) { padInUse() = std::move(source); }

MenuFocus& MenuFocus::getInstance()
{
    static MenuFocus focus;
    return focus;
}

void MenuFocus::install()
{
    _focused = nullptr;
    _front = nullptr;
    _keyed = false;
    _firstByItself = false;
    eng::Director* director = eng::Director::getInstance();
    eng::EventDispatcher* events = director->getEventDispatcher();
    _keys = eng::EventListenerKeyboard::create();
    _keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) { onKey(key); };
    _keys->onKeyReleased = [this](eng::KeyCode key, eng::Event* event) {
        // Back arrives as a release only.
        if (key == eng::KeyCode::Back) {
            setKeyed(true);
            // Stopped only when back() dealt with the press; otherwise the event goes on, so the
            // screen's or the battle's own Back handling can run.
            if (back() && event != nullptr) {
                event->stopPropagation();
            }
        }
    };
    events->addEventListenerWithFixedPriority(_keys, -100);
    _touches = eng::EventListenerTouchOneByOne::create();
    _touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        // Touches made by tap() arrive here too. Without this test, confirming with a key would
        // count as a finger and hide the frame.
        if (!_tapping) {
            setKeyed(false);
            hide();
        }
        return false; // only watching
    };
    events->addEventListenerWithFixedPriority(_touches, -100);
    // At the engine's own priority, so a paused battle's dialogs are still followed; a
    // second install on the same director replaces the first.
    if (_ticker) {
        director->getScheduler()->unscheduleUpdate(_ticker.get());
    }
    // This node is never added to a scene; it only gives the scheduler a target that outlasts
    // scene changes.
    _ticker = eng::Node::create();
    director->getScheduler()->scheduleUpdate(
        _ticker.get(), [this](float) { refresh(); }, eng::Scheduler::kPrioritySystem, false);
}

eng::Node* MenuFocus::front()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return nullptr;
    }
    eng::Node* dialog = FocusScan::frontDialog(*scene);
    // The dialog is looked for first, so one open over a battle still gets the frame.
    if (dialog == nullptr && Battle::running().isShown()) {
        return nullptr; // the battle's arrows are the scope's
    }
    return dialog != nullptr ? dialog : scene;
}

std::vector<eng::Node*> MenuFocus::pressables() { return FocusScan::readingOrder(front()); }

eng::Node* MenuFocus::focused() const { return _focused.get(); }

// Leaves _keyed and _front alone. While keys are in use, refresh then sees the same front and no
// framed button, so the frame stays hidden until a key, a suggestion or a new front brings it
// back, and the legend stays up.
void MenuFocus::hide()
{
    _focused = nullptr;
    _firstByItself = false;
    placeFrame();
    if (!_keyed) {
        placeLegend(nullptr, {});
    }
}

void MenuFocus::forget()
{
    // Cleared before hide(), which takes the legend down only when keys are not in use. Unlike
    // setKeyed, this posts no notification.
    _keyed = false;
    _front = nullptr;
    hide();
}

void MenuFocus::refresh()
{
    if (!_keyed) {
        return;
    }
    eng::Node* now = front();
    const std::vector<eng::Node*> nodes = FocusScan::readingOrder(now);
    if (now != _front) {
        _front = now;
        _firstByItself = true;
    } else if (_focused != nullptr && !contains(nodes, _focused.get())) {
        _firstByItself = true; // the framed button went away or out of view
    }
    // Repeated every frame while the flag is set. On a front with no buttons yet the flag stays
    // set, so the first button to appear gets the frame.
    if (_firstByItself) {
        _focused = nodes.empty() ? nullptr : nodes.front();
    }
    // Placed again even when nothing changed, because the framed button may be moving.
    placeFrame();
    placeLegend(now, nodes);
}

void MenuFocus::placeLegend(const eng::Node* now, const std::vector<eng::Node*>& buttons)
{
    eng::Scene* scene = eng::Director::getInstance() != nullptr ? eng::Director::getInstance()->getRunningScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    // Looked up by name in the running scene each time, so each scene gets its own legend and no
    // pointer to one is kept past its scene.
    auto* legend = dynamic_cast<KeyLegend*>(scene->getChildByName(KeyLegend::kName));
    if (now == nullptr || buttons.empty()) {
        if (legend != nullptr) {
            legend->setVisible(false);
        }
        return;
    }
    if (legend == nullptr) {
        eng::Ptr<KeyLegend> made = KeyLegend::create();
        if (!made) {
            return;
        }
        scene->addChild(made, KeyLegend::kZOrder);
        legend = made.get();
    }
    std::vector<eng::Rect> boxes;
    for (const eng::Node* button : buttons) {
        boxes.push_back(FocusScan::worldBox(*button));
    }
    legend->show(padInUse() && padInUse()(), boxes);
}

// Scrolls before placing the frame, so that the frame is put where the button ends up. Clearing
// _firstByItself keeps refresh from pulling it back to the first button.
void MenuFocus::frame(eng::Node* button)
{
    _focused = button;
    _firstByItself = false;
    if (const FocusScan::ListRow row = FocusScan::rowOf(button); row.list != nullptr) {
        FocusScan::showRow(*row.list, static_cast<std::size_t>(row.index));
    }
    placeFrame();
}

void MenuFocus::move(eng::Vec2 direction)
{
    const std::vector<eng::Node*> nodes = pressables();
    const auto at = std::find(nodes.begin(), nodes.end(), _focused.get());
    if (nodes.empty()) {
        hide();
        return;
    }
    // Nothing framed, or the framed button is gone: this key only brings the frame to the first
    // button and takes no step.
    if (at == nodes.end()) {
        frame(nodes.front());
        return;
    }
    const std::size_t i = static_cast<std::size_t>(at - nodes.begin());
    // A direction with both parts set counts as vertical.
    if (direction.y != 0.0f) {
        const bool up = direction.y > 0.0f;
        std::vector<eng::Vec2> centres;
        for (const eng::Node* node : nodes) {
            centres.push_back(centreOf(*node));
        }
        // Inside a list, or with nothing shown that way, the list's rows come first.
        const bool nothingThatWay = FocusStep::beyond(centres, i, up) == centres.size();
        if ((FocusScan::rowOf(_focused.get()).list != nullptr || nothingThatWay) && stepInList(up)) {
            return;
        }
        // centres runs parallel to nodes, so the index fits both. They still match the screen here
        // because stepInList puts the scroll back before it returns false.
        frame(nodes[FocusStep::vertical(centres, i, up)]);
        return;
    }
    // Left and right walk the reading order, round the ends, so every shown button is reachable.
    frame(nodes[direction.x > 0.0f ? (i + 1) % nodes.size() : (i + nodes.size() - 1) % nodes.size()]);
}

// Up and down inside a list go row by row, scrolling the next row with a button into view;
// from outside, into the front's list from its end nearest the frame.
bool MenuFocus::stepInList(bool up)
{
    FocusScan::ListRow from = FocusScan::rowOf(_focused.get());
    if (from.list == nullptr) {
        eng::Node* now = front();
        const std::vector<eng::ui::ListView*> lists = now != nullptr ? FocusScan::lists(*now) : std::vector<eng::ui::ListView*>{};
        if (lists.empty()) {
            return false;
        }
        from.list = lists.front();
        // Starts one place outside the list, so that the first step lands on an end row: with 5
        // rows, going up starts at 5 and tries 4, going down starts at -1 and tries 0.
        from.index = up ? static_cast<long>(from.list->getItems().size()) : -1;
    }
    eng::ui::ListView& list = *from.list;
    // The search below scrolls as it goes; this offset is restored when no further row has a
    // button to frame.
    const float scrolled = list.getScrollOffset();
    // Taken before any scrolling, which would move a framed button that sits in this list. The
    // caller must have made sure that _focused is set.
    const eng::Vec2 at = centreOf(*_focused);
    const long count = static_cast<long>(list.getItems().size());
    for (long index = from.index + (up ? -1 : 1); index >= 0 && index < count; index += up ? -1 : 1) {
        FocusScan::showRow(list, static_cast<std::size_t>(index));
        const eng::ui::Widget* row = list.getItem(static_cast<std::size_t>(index));
        eng::Node* best = nullptr;
        // Scanned again after each scroll, since a row's buttons count only while their centre is
        // in view. Among those in the row the nearest across wins, and a tie keeps the earlier in
        // reading order.
        for (eng::Node* node : pressables()) {
            if (FocusScan::isInside(node, row) &&
                (best == nullptr || std::abs(centreOf(*node).x - at.x) < std::abs(centreOf(*best).x - at.x))) {
                best = node;
            }
        }
        if (best != nullptr) {
            frame(best);
            return true;
        }
    }
    list.setScrollOffset(scrolled);
    return false;
}

void MenuFocus::page(int direction)
{
    eng::Node* now = front();
    const std::vector<eng::ui::ListView*> lists = now != nullptr ? FocusScan::lists(*now) : std::vector<eng::ui::ListView*>{};
    if (lists.empty()) {
        return;
    }
    eng::ui::ListView& list = *lists.front();
    // One page is the list's own height: at offset 120 with a height of 300, a page down asks for
    // 420.
    list.setScrollOffset(list.getScrollOffset() + static_cast<float>(direction) * list.getContentSize().height);
    const std::vector<eng::Node*> nodes = pressables();
    // A framed button still showing in the list keeps the frame; otherwise it goes to the first
    // list button in view.
    if (contains(nodes, _focused.get()) && FocusScan::isInside(_focused.get(), &list)) {
        return;
    }
    const auto shown = std::find_if(nodes.begin(), nodes.end(), [&list](eng::Node* n) { return FocusScan::isInside(n, &list); });
    if (shown != nodes.end()) {
        frame(*shown);
    }
}

void MenuFocus::suggest(eng::Node* button)
{
    if (_keyed && button != nullptr && contains(pressables(), button)) {
        frame(button);
    }
}

void MenuFocus::tap(const eng::Vec2& point)
{
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    _tapping = true;
    events->dispatchTouchBegan(kTapId, point);
    events->dispatchTouchEnded(kTapId, point);
    _tapping = false;
}

bool MenuFocus::confirm()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    // A guide outranks the framed button, which is neither tapped nor changed here.
    if (MaskLayer* guide = scene != nullptr ? FocusScan::guide(*scene) : nullptr) {
        // Where the guide's hand points, so the key does what the tap it asks for does.
        const eng::Rect& rect = guide->getTapRect();
        tap(guide->isUpgradeGuideActive() ? eng::Vec2{rect.getMidX(), rect.getMidY()} : eng::Vec2{400.0f, 240.0f});
        return true;
    }
    const std::vector<eng::Node*> nodes = pressables();
    if (!contains(nodes, _focused.get())) {
        if (nodes.empty()) {
            hide();
        } else {
            frame(nodes.front());
        }
        return false;
    }
    // Pressing settles the frame on this button even if it got there by itself, so a button that
    // later appears ahead of it does not take the frame.
    _firstByItself = false;
    if (dynamic_cast<VolumeSlider*>(_focused.get()) != nullptr) {
        return false; // a tap on its middle would set it to half
    }
    // The button's callback may close its dialog or change _focused during the tap, so a reference
    // of its own keeps the button alive until the tap returns.
    const eng::Ptr<eng::Node> target = _focused;
    tap(centreOf(*target));
    return true;
}

bool MenuFocus::back()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* now = front();
    if (scene == nullptr || now == nullptr || FocusScan::guide(*scene) != nullptr) {
        return false; // the battle's own Back, or the guide's
    }
    const std::vector<eng::Node*> nodes = FocusScan::readingOrder(now);
    // front() gives either a dialog or the scene itself, so anything but the scene is a dialog.
    const bool dialog = now != scene;
    // Searches reachable buttons only, so a hidden or disabled close button is not pressed.
    eng::Node* way = dialog ? named(nodes, kDialogCloseNames) : named(nodes, kScreenBackNames);
    if (way != nullptr) {
        const eng::Ptr<eng::Node> target(way);
        tap(centreOf(*target));
        return true;
    }
    // A dialog with no way out but its answers keeps Back from the screen under it.
    return dialog;
}

void MenuFocus::placeFrame()
{
    eng::Scene* scene = eng::Director::getInstance() != nullptr ? eng::Director::getInstance()->getRunningScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
    auto* frame = dynamic_cast<FocusFrame*>(scene->getChildByName(kFrameName));
    // A frame is created only once there is a button to show it on; an existing one is also told
    // when there is none, which is how hide() reaches it.
    if (frame == nullptr && _focused != nullptr) {
        eng::Ptr<FocusFrame> made = FocusFrame::create();
        if (!made) {
            return;
        }
        scene->addChild(made, kFrameZOrder);
        frame = made.get();
    }
    if (frame != nullptr) {
        frame->place(_focused.get(), 1.0f / 60.0f);
    }
}

void MenuFocus::setKeyed(bool keyed)
{
    if (keyed == _keyed) {
        return;
    }
    _keyed = keyed;
    if (keyed) {
        // Records the front as already seen. Otherwise the next refresh would take it for a new
        // one and move the frame to the first button, undoing, say, a first PageDown that framed a
        // list row.
        _front = front();
    }
    // Posted only on a change and after the flag is set, so a listener that asks keysInUse() gets
    // the new answer.
    eng::NotificationCenter::getInstance()->postNotification(kInputKindNotify);
}

void MenuFocus::onKey(eng::KeyCode key)
{
    // Any key counts, even one with no case below.
    setKeyed(true);
    switch (key) {
    case eng::KeyCode::Left:
    case eng::KeyCode::Right:
        // A framed slider takes left and right as its own steps; up and down leave it.
        if (auto* slider = dynamic_cast<VolumeSlider*>(_focused.get());
            slider != nullptr && contains(pressables(), slider)) {
            slider->step(key == eng::KeyCode::Right ? 1 : -1);
        } else {
            // A slider that can no longer be reached also ends up here, and move then frames the
            // first button, if there is one.
            move({key == eng::KeyCode::Right ? 1.0f : -1.0f, 0.0f});
        }
        break;
    case eng::KeyCode::Up:
        move({0.0f, 1.0f});
        break;
    case eng::KeyCode::Down:
        move({0.0f, -1.0f});
        break;
    case eng::KeyCode::PageUp:
        page(-1);
        break;
    case eng::KeyCode::PageDown:
        page(1);
        break;
    case eng::KeyCode::Enter:
        confirm();
        break;
    default:
        break;
    }
}
