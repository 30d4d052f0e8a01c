#include "Input/MenuFocus.h"

#include "Input/FocusStep.h"
#include "Input/KeyLegend.h"
#include "Screens/DailyLayer.h"
#include "Screens/GameScene.h"
#include "Screens/PayConfirmLayer.h"
#include "Screens/PayLayer.h"
#include "Screens/SettingLayer.h"
#include "Screens/TaskLayer.h"
#include "Systems/Notifications.h"
#include "Widgets/MaskLayer.h"

#include "engine/base/Scheduler.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/NotificationCenter.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>

namespace {

// Corner brackets that breathe in and out, unlike any ring or border the screens draw.
constexpr float kFrameWidth = 3.0f;
constexpr float kBracketLength = 14.0f;
constexpr float kBreathPoints = 3.0f;
constexpr float kBreathSeconds = 0.8f;
constexpr eng::Color4B kFrameColour{90, 235, 255, 255};

// What Back presses: a dialog's way out that closes it, or a screen's way back.
constexpr std::array<std::string_view, 3> kDialogCloseNames{"closeBtn", "cancelBtn", "resumeBtn"};
constexpr std::array<std::string_view, 2> kScreenBackNames{"backBtn", "closeBtn"};

bool shownAllTheWay(const eng::Node* node)
{
    for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
    }
    return node->isRunning();
}

bool pressable(const eng::Node& node)
{
    if (node.getName() == MenuFocus::kFrameName || node.getName() == KeyLegend::kName) {
        return false;
    }
    if (dynamic_cast<const eng::ui::ListView*>(&node) != nullptr) {
        return false; // a list scrolls; the buttons in its rows are the ones to press
    }
    if (const auto* widget = dynamic_cast<const eng::ui::Widget*>(&node)) {
        return widget->hasTouchEventListener() && widget->canTakeTouches() && widget->getContentSize().width > 0.0f;
    }
    if (const auto* item = dynamic_cast<const eng::MenuItem*>(&node)) {
        const auto* menu = dynamic_cast<const eng::Menu*>(item->getParent());
        return item->isEnabled() && (menu == nullptr || menu->isEnabled()) && shownAllTheWay(item);
    }
    return false;
}

bool isPopup(const eng::Node& node)
{
    return dynamic_cast<const PayLayer*>(&node) != nullptr || dynamic_cast<const PayConfirmLayer*>(&node) != nullptr ||
           dynamic_cast<const DailyLayer*>(&node) != nullptr || dynamic_cast<const SettingLayer*>(&node) != nullptr ||
           dynamic_cast<const TaskLayer*>(&node) != nullptr;
}

// Children in drawing order, without sorting the node itself.
std::vector<eng::Node*> drawingOrder(const eng::Node& node)
{
    std::vector<eng::Node*> children;
    for (const eng::Ptr<eng::Node>& child : node.getChildren()) {
        children.push_back(child.get());
    }
    std::stable_sort(children.begin(), children.end(),
                     [](const eng::Node* a, const eng::Node* b) { return a->getLocalZOrder() < b->getLocalZOrder(); });
    return children;
}

// The front-most open dialog: the last one drawn of the overlays' top views and popups.
void findFront(eng::Node& node, eng::Node*& front)
{
    if (!node.isVisible()) {
        return;
    }
    if (const auto* overlay = dynamic_cast<const MaskLayer*>(&node); overlay != nullptr && !overlay->getViews().empty()) {
        front = overlay->getViews().back().get();
    }
    if (isPopup(node) && node.isRunning()) {
        front = &node;
    }
    for (eng::Node* child : drawingOrder(node)) {
        findFront(*child, front);
    }
}

eng::Rect worldBox(const eng::Node& node)
{
    const eng::Size& size = node.getContentSize();
    const eng::Vec2 a = node.convertToWorldSpace({0.0f, 0.0f});
    const eng::Vec2 b = node.convertToWorldSpace({size.width, size.height});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}

eng::Vec2 centreOf(const eng::Node& node)
{
    const eng::Rect box = worldBox(node);
    return {box.getMidX(), box.getMidY()};
}

eng::Rect overlap(const eng::Rect& a, const eng::Rect& b)
{
    const float x0 = std::max(a.getMinX(), b.getMinX());
    const float y0 = std::max(a.getMinY(), b.getMinY());
    const float x1 = std::min(a.getMaxX(), b.getMaxX());
    const float y1 = std::min(a.getMaxY(), b.getMaxY());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Buttons inside a list count only while their centre is in the list's view.
void collect(eng::Node& node, const std::optional<eng::Rect>& view, std::vector<eng::Node*>& out)
{
    if (!node.isVisible()) {
        return;
    }
    if (pressable(node) && (!view || view->containsPoint(centreOf(node)))) {
        out.push_back(&node);
    }
    std::optional<eng::Rect> inner = view;
    if (dynamic_cast<const eng::ui::ListView*>(&node) != nullptr) {
        inner = view ? overlap(*view, worldBox(node)) : worldBox(node);
    }
    for (eng::Node* child : drawingOrder(node)) {
        collect(*child, inner, out);
    }
}

void collectLists(eng::Node& node, std::vector<eng::ui::ListView*>& out)
{
    if (!node.isVisible()) {
        return;
    }
    if (auto* list = dynamic_cast<eng::ui::ListView*>(&node)) {
        out.push_back(list);
    }
    for (eng::Node* child : drawingOrder(node)) {
        collectLists(*child, out);
    }
}

// An overlay showing a one-tap guide, which takes the next tap whatever is focused.
MaskLayer* findGuide(eng::Node& node)
{
    if (auto* overlay = dynamic_cast<MaskLayer*>(&node);
        overlay != nullptr && (overlay->isGuideActive() || overlay->isUpgradeGuideActive())) {
        return overlay;
    }
    for (const eng::Ptr<eng::Node>& child : node.getChildren()) {
        if (MaskLayer* found = findGuide(*child)) {
            return found;
        }
    }
    return nullptr;
}

std::vector<eng::Node*> readingOrder(eng::Node* front)
{
    std::vector<eng::Node*> nodes;
    if (front == nullptr) {
        return nodes;
    }
    collect(*front, std::nullopt, nodes);
    std::stable_sort(nodes.begin(), nodes.end(), [](const eng::Node* a, const eng::Node* b) {
        const eng::Vec2 ca = centreOf(*a);
        const eng::Vec2 cb = centreOf(*b);
        const float rowA = std::round(ca.y / FocusStep::kRowHeight);
        const float rowB = std::round(cb.y / FocusStep::kRowHeight);
        return rowA != rowB ? rowA > rowB : ca.x < cb.x;
    });
    return nodes;
}

bool contains(const std::vector<eng::Node*>& nodes, const eng::Node* node)
{
    return std::find(nodes.begin(), nodes.end(), node) != nodes.end();
}

bool isInside(const eng::Node* node, const eng::Node* ancestor)
{
    for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

// The list a button sits in, and the row of that list holding it.
struct ListRow {
    eng::ui::ListView* list = nullptr;
    long index = -1;
};

ListRow rowOf(const eng::Node* node)
{
    for (const eng::Node* n = node; n != nullptr && n->getParent() != nullptr; n = n->getParent()) {
        if (auto* list = dynamic_cast<eng::ui::ListView*>(n->getParent())) {
            const long index = list->getIndex(dynamic_cast<const eng::ui::Widget*>(n));
            if (index >= 0) {
                return {list, index};
            }
        }
    }
    return {};
}

// Scrolls the list the least that shows the whole row (its top when it is taller).
void showRow(eng::ui::ListView& list, std::size_t index)
{
    const eng::ui::Widget* row = list.getItem(index);
    const float height = list.getContentSize().height;
    const eng::Rect view = worldBox(list);
    if (row == nullptr || height <= 0.0f || view.size.height <= 0.0f) {
        return;
    }
    const float pointsPerUnit = view.size.height / height;
    const eng::Rect box = worldBox(*row);
    float shift = 0.0f;
    if (box.getMaxY() > view.getMaxY() || box.size.height > view.size.height) {
        shift = view.getMaxY() - box.getMaxY();
    } else if (box.getMinY() < view.getMinY()) {
        shift = view.getMinY() - box.getMinY();
    }
    // Items move up as the offset grows.
    list.setScrollOffset(list.getScrollOffset() + shift / pointsPerUnit);
}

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

// Draws corner brackets around the focused button, following it as it grows or moves.
class FocusFrame : public eng::Node {
public:
    static eng::Ptr<FocusFrame> create() { return eng::createWithInit<FocusFrame>(); }
    bool init() override
    {
        if (!eng::Node::init()) {
            return false;
        }
        setName(MenuFocus::kFrameName);
        for (int i = 0; i < 8; ++i) {
            eng::Ptr<eng::LayerColor> bar = eng::LayerColor::create(kFrameColour, 1.0f, 1.0f);
            if (!bar) {
                return false;
            }
            addChild(bar);
        }
        return true;
    }

    void place(const eng::Node* target, float dt)
    {
        setVisible(target != nullptr);
        if (target == nullptr) {
            _clock = 0.0f;
            return;
        }
        _clock = std::fmod(_clock + dt, kBreathSeconds);
        const float phase = _clock / kBreathSeconds;
        const float breath = kBreathPoints * (phase < 0.5f ? phase * 2.0f : 2.0f - phase * 2.0f);
        const eng::Rect box = worldBox(*target);
        const float pad = kFrameWidth + breath;
        const float x0 = box.getMinX() - pad;
        const float y0 = box.getMinY() - pad;
        const float x1 = box.getMaxX() + pad;
        const float y1 = box.getMaxY() + pad;
        const float len = std::min(kBracketLength, std::min(x1 - x0, y1 - y0) / 2.0f);
        const float w = kFrameWidth;
        const eng::Rect bars[8] = {
            {x0, y1 - w, len, w},       {x0, y1 - len, w, len},     // top left
            {x1 - len, y1 - w, len, w}, {x1 - w, y1 - len, w, len}, // top right
            {x0, y0, len, w},           {x0, y0, w, len},           // bottom left
            {x1 - len, y0, len, w},     {x1 - w, y0, w, len},       // bottom right
        };
        for (std::size_t i = 0; i < 8 && i < getChildren().size(); ++i) {
            eng::Node* bar = getChildren()[i].get();
            bar->setPosition(bars[i].origin);
            bar->setContentSize(bars[i].size);
        }
    }

private:
    float _clock = 0.0f;
};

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
            if (back() && event != nullptr) {
                event->stopPropagation();
            }
        }
    };
    events->addEventListenerWithFixedPriority(_keys, -100);
    _touches = eng::EventListenerTouchOneByOne::create();
    _touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        if (!_tapping) {
            setKeyed(false);
            hide();
        }
        return false; // only watching
    };
    events->addEventListenerWithFixedPriority(_touches, -100);
    // At the engine's own priority, so a paused battle's dialogs are still followed.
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
    eng::Node* dialog = nullptr;
    findFront(*scene, dialog);
    if (dialog == nullptr && GameScene::getInstance() != nullptr && GameScene::getInstance()->isRunning()) {
        return nullptr; // the battle's arrows are the scope's
    }
    return dialog != nullptr ? dialog : scene;
}

std::vector<eng::Node*> MenuFocus::pressables() { return readingOrder(front()); }

eng::Node* MenuFocus::focused() const { return _focused.get(); }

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
    const std::vector<eng::Node*> nodes = readingOrder(now);
    if (now != _front) {
        _front = now;
        _firstByItself = true;
    } else if (_focused != nullptr && !contains(nodes, _focused.get())) {
        _firstByItself = true; // the framed button went away or out of view
    }
    if (_firstByItself) {
        _focused = nodes.empty() ? nullptr : nodes.front();
    }
    placeFrame();
    placeLegend(now, nodes);
}

void MenuFocus::placeLegend(const eng::Node* now, const std::vector<eng::Node*>& buttons)
{
    eng::Scene* scene = eng::Director::getInstance() != nullptr ? eng::Director::getInstance()->getRunningScene() : nullptr;
    if (scene == nullptr) {
        return;
    }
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
        boxes.push_back(worldBox(*button));
    }
    legend->show(padInUse() && padInUse()(), boxes);
}

void MenuFocus::frame(eng::Node* button)
{
    _focused = button;
    _firstByItself = false;
    if (const ListRow row = rowOf(button); row.list != nullptr) {
        showRow(*row.list, static_cast<std::size_t>(row.index));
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
    if (at == nodes.end()) {
        frame(nodes.front());
        return;
    }
    const std::size_t i = static_cast<std::size_t>(at - nodes.begin());
    if (direction.y != 0.0f) {
        const bool up = direction.y > 0.0f;
        std::vector<eng::Vec2> centres;
        for (const eng::Node* node : nodes) {
            centres.push_back(centreOf(*node));
        }
        // Inside a list, or with nothing shown that way, the list's rows come first.
        const bool nothingThatWay = FocusStep::beyond(centres, i, up) == centres.size();
        if ((rowOf(_focused.get()).list != nullptr || nothingThatWay) && stepInList(up)) {
            return;
        }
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
    ListRow from = rowOf(_focused.get());
    if (from.list == nullptr) {
        std::vector<eng::ui::ListView*> lists;
        if (eng::Node* now = front()) {
            collectLists(*now, lists);
        }
        if (lists.empty()) {
            return false;
        }
        from.list = lists.front();
        from.index = up ? static_cast<long>(from.list->getItems().size()) : -1;
    }
    eng::ui::ListView& list = *from.list;
    const float scrolled = list.getScrollOffset();
    const eng::Vec2 at = centreOf(*_focused);
    const long count = static_cast<long>(list.getItems().size());
    for (long index = from.index + (up ? -1 : 1); index >= 0 && index < count; index += up ? -1 : 1) {
        showRow(list, static_cast<std::size_t>(index));
        const eng::ui::Widget* row = list.getItem(static_cast<std::size_t>(index));
        eng::Node* best = nullptr;
        for (eng::Node* node : pressables()) {
            if (isInside(node, row) &&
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
    std::vector<eng::ui::ListView*> lists;
    if (eng::Node* now = front()) {
        collectLists(*now, lists);
    }
    if (lists.empty()) {
        return;
    }
    eng::ui::ListView& list = *lists.front();
    list.setScrollOffset(list.getScrollOffset() + static_cast<float>(direction) * list.getContentSize().height);
    const std::vector<eng::Node*> nodes = pressables();
    if (contains(nodes, _focused.get()) && isInside(_focused.get(), &list)) {
        return;
    }
    const auto shown = std::find_if(nodes.begin(), nodes.end(), [&list](eng::Node* n) { return isInside(n, &list); });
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
    if (MaskLayer* guide = scene != nullptr ? findGuide(*scene) : nullptr) {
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
    _firstByItself = false;
    const eng::Ptr<eng::Node> target = _focused;
    tap(centreOf(*target));
    return true;
}

bool MenuFocus::back()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    eng::Node* now = front();
    if (scene == nullptr || now == nullptr || findGuide(*scene) != nullptr) {
        return false; // the battle's own Back, or the guide's
    }
    const std::vector<eng::Node*> nodes = readingOrder(now);
    const bool dialog = now != scene;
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
        _front = front();
    }
    eng::NotificationCenter::getInstance()->postNotification(kInputKindNotify);
}

void MenuFocus::onKey(eng::KeyCode key)
{
    setKeyed(true);
    switch (key) {
    case eng::KeyCode::Left:
        move({-1.0f, 0.0f});
        break;
    case eng::KeyCode::Right:
        move({1.0f, 0.0f});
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
