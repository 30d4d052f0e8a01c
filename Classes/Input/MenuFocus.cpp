#include "Input/MenuFocus.h"

#include "Screens/DailyLayer.h"
#include "Screens/GameScene.h"
#include "Screens/PayConfirmLayer.h"
#include "Screens/PayLayer.h"
#include "Screens/SettingLayer.h"
#include "Screens/TaskLayer.h"
#include "Widgets/MaskLayer.h"

#include "engine/events/EventDispatcher.h"
#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/scene/Director.h"
#include "engine/scene/LayerColor.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kFrameWidth = 3.0f;
constexpr eng::Color4B kFrameColour{255, 220, 40, 255};
// Buttons whose centres are this close in height share a row.
constexpr float kRowHeight = 24.0f;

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
    if (node.getName() == MenuFocus::kFrameName) {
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

void collect(eng::Node& node, std::vector<eng::Node*>& out)
{
    if (!node.isVisible()) {
        return;
    }
    if (pressable(node)) {
        out.push_back(&node);
    }
    for (eng::Node* child : drawingOrder(node)) {
        collect(*child, out);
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

// Draws a frame around the focused button every frame, as the button grows or moves.
class FocusFrame : public eng::Node {
public:
    static eng::Ptr<FocusFrame> create() { return eng::createWithInit<FocusFrame>(); }
    bool init() override
    {
        if (!eng::Node::init()) {
            return false;
        }
        setName(MenuFocus::kFrameName);
        for (int i = 0; i < 4; ++i) {
            eng::Ptr<eng::LayerColor> side = eng::LayerColor::create(kFrameColour, 1.0f, 1.0f);
            if (!side) {
                return false;
            }
            addChild(side);
        }
        return true;
    }
    void onEnter() override
    {
        eng::Node::onEnter();
        scheduleUpdate();
    }
    void update(float) override { place(); }

    void place()
    {
        eng::Node* target = MenuFocus::getInstance().focused();
        setVisible(target != nullptr);
        if (target == nullptr) {
            return;
        }
        const eng::Rect box = worldBox(*target);
        const float x = box.getMinX() - kFrameWidth;
        const float y = box.getMinY() - kFrameWidth;
        const float w = box.size.width + 2 * kFrameWidth;
        const float h = box.size.height + 2 * kFrameWidth;
        const eng::Rect sides[4] = {{x, y, w, kFrameWidth},
                                    {x, y + h - kFrameWidth, w, kFrameWidth},
                                    {x, y, kFrameWidth, h},
                                    {x + w - kFrameWidth, y, kFrameWidth, h}};
        for (std::size_t i = 0; i < 4 && i < getChildren().size(); ++i) {
            eng::Node* side = getChildren()[i].get();
            side->setPosition(sides[i].origin);
            side->setContentSize(sides[i].size);
        }
    }
};

} // namespace

MenuFocus& MenuFocus::getInstance()
{
    static MenuFocus focus;
    return focus;
}

void MenuFocus::install()
{
    _focused = nullptr;
    eng::EventDispatcher* events = eng::Director::getInstance()->getEventDispatcher();
    _keys = eng::EventListenerKeyboard::create();
    _keys->onKeyPressed = [this](eng::KeyCode key, eng::Event*) { onKey(key); };
    events->addEventListenerWithFixedPriority(_keys, -100);
    _touches = eng::EventListenerTouchOneByOne::create();
    _touches->onTouchBegan = [this](eng::Touch*, eng::Event*) {
        if (!_tapping) {
            hide();
        }
        return false; // only watching
    };
    events->addEventListenerWithFixedPriority(_touches, -100);
}

std::vector<eng::Node*> MenuFocus::pressables()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr) {
        return {};
    }
    eng::Node* front = nullptr;
    findFront(*scene, front);
    if (front == nullptr && GameScene::getInstance() != nullptr && GameScene::getInstance()->isRunning()) {
        return {}; // the battle's arrows are the scope's
    }
    std::vector<eng::Node*> nodes;
    collect(front != nullptr ? *front : *scene, nodes);
    std::stable_sort(nodes.begin(), nodes.end(), [](const eng::Node* a, const eng::Node* b) {
        const eng::Vec2 ca = centreOf(*a);
        const eng::Vec2 cb = centreOf(*b);
        const float rowA = std::round(ca.y / kRowHeight);
        const float rowB = std::round(cb.y / kRowHeight);
        return rowA != rowB ? rowA > rowB : ca.x < cb.x;
    });
    return nodes;
}

eng::Node* MenuFocus::focused() const { return _focused.get(); }

void MenuFocus::hide() { _focused = nullptr; }

void MenuFocus::move(eng::Vec2 direction)
{
    const std::vector<eng::Node*> nodes = pressables();
    const auto at = std::find(nodes.begin(), nodes.end(), _focused.get());
    if (nodes.empty()) {
        _focused = nullptr;
        return;
    }
    if (at == nodes.end()) {
        _focused = nodes.front();
        placeFrame();
        return;
    }
    // Left and right walk the reading order, round the ends, so every button is reachable;
    // up and down go to the nearest button that way, sideways distance counting double.
    const std::size_t i = static_cast<std::size_t>(at - nodes.begin());
    const bool forward = direction.x > 0.0f || direction.y < 0.0f;
    eng::Node* best = nodes[forward ? (i + 1) % nodes.size() : (i + nodes.size() - 1) % nodes.size()];
    if (direction.y != 0.0f) {
        const eng::Vec2 from = centreOf(**at);
        float bestScore = -1.0f;
        for (eng::Node* node : nodes) {
            const eng::Vec2 d = centreOf(*node) - from;
            const float along = d.y * direction.y;
            if (node == *at || along <= 1.0f) {
                continue;
            }
            const float score = along + 2.0f * std::abs(d.x);
            if (bestScore < 0.0f || score < bestScore) {
                best = node;
                bestScore = score;
            }
        }
    }
    _focused = best;
    placeFrame();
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
    if (std::find(nodes.begin(), nodes.end(), _focused.get()) == nodes.end()) {
        _focused = nodes.empty() ? nullptr : nodes.front();
        placeFrame();
        return false;
    }
    const eng::Ptr<eng::Node> target = _focused;
    tap(centreOf(*target));
    return true;
}

void MenuFocus::placeFrame()
{
    eng::Scene* scene = eng::Director::getInstance()->getRunningScene();
    if (scene == nullptr || _focused == nullptr) {
        return;
    }
    auto* frame = dynamic_cast<FocusFrame*>(scene->getChildByName(kFrameName));
    if (frame == nullptr) {
        eng::Ptr<FocusFrame> made = FocusFrame::create();
        if (!made) {
            return;
        }
        scene->addChild(made, kFrameZOrder);
        frame = made.get();
    }
    frame->place();
}

void MenuFocus::onKey(eng::KeyCode key)
{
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
    case eng::KeyCode::Enter:
        confirm();
        break;
    default:
        break;
    }
}
