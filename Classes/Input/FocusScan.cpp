/*
 * Reads the scene tree to tell keyboard and pad focus what can be pressed. frontDialog finds the
 * view that is in front, readingOrder gathers the buttons below it and sorts them into rows, and
 * lists, rowOf and showRow deal with buttons that sit in scrolling lists. The tree is walked
 * afresh on each call and nothing is cached, so the returned pointers are plain, unowned ones,
 * good only while their nodes live. showRow is the one function that changes anything, namely a
 * list's offset.
 */
#include "Input/FocusScan.h"

#include "Input/FocusStep.h"
#include "Input/KeyLegend.h"
#include "Input/MenuFocus.h"
#include "Screens/DailyLayer.h"
#include "Screens/PayConfirmLayer.h"
#include "Screens/PayLayer.h"
#include "Screens/SettingLayer.h"
#include "Screens/TaskLayer.h"
#include "Widgets/MaskLayer.h"

#include "engine/menus/Menu.h"
#include "engine/menus/MenuItem.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

// The node must not be null, as the last line reads it after the walk. One hidden ancestor is
// enough to hide it.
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
    // The focus frame and the key legend are drawn over the screen and must never be focused
    // themselves.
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
        // A menu item takes no touches of its own, so its menu has to be enabled too; an item
        // outside a menu answers for itself.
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
    // The sort is stable, so children of equal z-order keep the order they were added in, and
    // working on a copy leaves the node's own list alone.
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

// Two opposite corners are converted and then put in order, so a node mirrored by a negative scale
// still gives a box with positive sides.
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
    // Boxes that do not meet give a width or height of 0 instead of a negative one.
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
        // A list within a list narrows the view to the part that both show.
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
        // Rounding puts each centre in a numbered row, which keeps the order consistent where a
        // "close enough" test could contradict itself. With a row height of 40, centres at 130 and
        // 110 both round to row 3 and are sorted left to right. World y grows upwards, so the
        // higher row comes first.
        const float rowA = std::round(ca.y / FocusStep::kRowHeight);
        const float rowB = std::round(cb.y / FocusStep::kRowHeight);
        return rowA != rowB ? rowA > rowB : ca.x < cb.x;
    });
    return nodes;
}

} // namespace

eng::Node* FocusScan::frontDialog(eng::Node& scene)
{
    eng::Node* front = nullptr;
    findFront(scene, front);
    return front;
}

std::vector<eng::ui::ListView*> FocusScan::lists(eng::Node& front)
{
    std::vector<eng::ui::ListView*> found;
    collectLists(front, found);
    return found;
}

MaskLayer* FocusScan::guide(eng::Node& scene) { return findGuide(scene); }

// The leading :: picks the file's own helper; without it this function would call itself.
eng::Rect FocusScan::worldBox(const eng::Node& node) { return ::worldBox(node); }

eng::Vec2 FocusScan::centreOf(const eng::Node& node) { return ::centreOf(node); }

// A node counts as inside itself, and a null node is inside nothing.
bool FocusScan::isInside(const eng::Node* node, const eng::Node* ancestor)
{
    for (const eng::Node* n = node; n != nullptr; n = n->getParent()) {
        if (n == ancestor) {
            return true;
        }
    }
    return false;
}

// Climbs from the node until some ancestor, or the node itself, is an item of a list. A negative
// index means this child is no item of that list, so the climb goes on to any outer list; with
// none found the result is a default ListRow.
FocusScan::ListRow FocusScan::rowOf(const eng::Node* node)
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

void FocusScan::showRow(eng::ui::ListView& list, std::size_t index)
{
    const eng::ui::Widget* row = list.getItem(index);
    const float height = list.getContentSize().height;
    const eng::Rect view = worldBox(list);
    if (row == nullptr || height <= 0.0f || view.size.height <= 0.0f) {
        return;
    }
    // Converts between world points and the list's own units, as a list may be drawn scaled; the
    // check above keeps both divisions from dividing by zero.
    const float pointsPerUnit = view.size.height / height;
    const eng::Rect box = worldBox(*row);
    float shift = 0.0f;
    // A row above the view, or taller than it, is lined up by its top edge; one below is lined up
    // by its bottom edge; one fully in view does not move. In a list 300 units high drawn 150
    // points high, a row 20 points below the view gives a shift of 20 and raises the offset by 20
    // / 0.5 = 40.
    if (box.getMaxY() > view.getMaxY() || box.size.height > view.size.height) {
        shift = view.getMaxY() - box.getMaxY();
    } else if (box.getMinY() < view.getMinY()) {
        shift = view.getMinY() - box.getMinY();
    }
    // Items move up as the offset grows.
    list.setScrollOffset(list.getScrollOffset() + shift / pointsPerUnit);
}

std::vector<eng::Node*> FocusScan::readingOrder(eng::Node* front) { return ::readingOrder(front); }
