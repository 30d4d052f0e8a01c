/*
 * Implements the scene tree: placement, inherited look, child order, life cycle and drawing of
 * nodes. Setters only mark transforms dirty; the local matrix is rebuilt when asked for, and
 * visit() combines it with the parent's on the way down. Adding and removing children drives the
 * enter and exit callbacks, and a removed child leaves a null hole in the list until
 * compactChildren() closes it. Timers, actions and event listeners live in the Director's managers
 * with the node as their target, and are paused while the node is not running.
 */
#include "engine/base/Node.h"

#include "engine/base/StableMath.h"

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/events/EventDispatcher.h"
#include "engine/scene/Director.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace eng {

namespace {

unsigned nextOrderOfArrival()
{
    // One counter serves all nodes, so two siblings never share a number and equal z values can be
    // told apart by it.
    static unsigned counter = 0;
    return ++counter;
}

Scheduler& scheduler() { return *Director::getInstance()->getScheduler(); }
ActionManager& actions() { return *Director::getInstance()->getActionManager(); }
EventDispatcher& events() { return *Director::getInstance()->getEventDispatcher(); }

} // namespace

Ptr<Node> Node::create() { return createWithInit<Node>(); }

Node::Node() = default;

Node::~Node()
{
    // A child held by someone else outlives this node, so its bare parent pointer must be cleared
    // or it would dangle. Entries can be null here because removals leave holes.
    for (const Ptr<Node>& child : _children) {
        if (child) {
            child->_parent = nullptr;
        }
    }
}

// ---------------------------------------------------------------- transform

void Node::setPosition(const Vec2& position)
{
    _position = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor)
{
    _anchorPoint = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const
{
    return {_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height};
}

void Node::setIgnoreAnchorPointForPosition(bool ignore)
{
    _ignoreAnchorPointForPosition = ignore;
    markTransformDirty();
}

void Node::setContentSize(const Size& size)
{
    _contentSize = size;
    markTransformDirty();
}

void Node::setScale(float scale) { setScale(scale, scale); }

void Node::setScale(float scaleX, float scaleY)
{
    _scaleX = scaleX;
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setScaleX(float scaleX)
{
    _scaleX = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY)
{
    _scaleY = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees)
{
    _rotation = degrees;
    markTransformDirty();
}

const AffineTransform& Node::getNodeToParentTransform() const
{
    if (_transformDirty) {
        const Vec2 anchor = getAnchorPointInPoints();
        Vec2 pos = _position;
        if (_ignoreAnchorPointForPosition) {
            // The position then names the content's lower left corner; adding the anchor back
            // cancels the shift made for tx and ty below.
            pos += anchor;
        }
        // Clockwise rotation in a y-up space.
        if (!_trigValid || !math::sameNumber(_rotation, _trigRotation)) {
            // Sine and cosine are kept with the angle they belong to, so moving or scaling a node
            // does not compute them again. The flag covers the first call, when there is no such
            // angle yet.
            _trigValid = true;
            _trigRotation = _rotation;
            const float rad = _rotation * std::numbers::pi_v<float> / 180.0f;
            _cos = math::cos(rad);
            _sin = math::sin(rad);
        }
        const float cs = _cos;
        const float sn = _sin;
        AffineTransform t;
        // At 90 degrees and scale 1 this gives a = 0, b = -1, c = 1, d = 0, so the point (1, 0)
        // goes to (0, -1), a clockwise quarter turn.
        t.a = cs * _scaleX;
        t.b = -sn * _scaleX;
        t.c = sn * _scaleY;
        t.d = cs * _scaleY;
        // The translation is chosen so that the anchor lands exactly on pos, which makes it the
        // centre of rotation and scaling. With scale 2, no rotation, anchor (50, 50) and pos (100,
        // 100), tx is 100 - 2 * 50 = 0.
        t.tx = pos.x - (t.a * anchor.x + t.c * anchor.y);
        t.ty = pos.y - (t.b * anchor.x + t.d * anchor.y);
        _transform = t;
        _transformDirty = false;
    }
    return _transform;
}

AffineTransform Node::getNodeToWorldTransform() const
{
    // Built from the local matrices up to the root, not from the world matrix visit() stores, so
    // it is right even before the next frame is drawn. The draw offset is not part of it, so the
    // conversions below ignore that offset too.
    AffineTransform t = getNodeToParentTransform();
    for (const Node* p = _parent; p != nullptr; p = p->_parent) {
        t = p->getNodeToParentTransform().concat(t);
    }
    return t;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverse(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const
{
    // The result is measured from the anchor point instead of the content's corner.
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const
{
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const
{
    // The box is in the parent's space and covers this node's own content only, not its children.
    return getNodeToParentTransform().applyToRect(Rect(Vec2(), _contentSize));
}

// ---------------------------------------------------------------- look

void Node::setOpacity(std::uint8_t opacity)
{
    _realOpacity = opacity;
    // This node's own flag decides whether it takes the parent's opacity; without a parent or with
    // the flag off, 255 leaves its own value unchanged.
    const std::uint8_t parentOpacity = (_parent && _cascadeOpacity) ? _parent->getOpacityForChildren() : 255;
    updateDisplayedOpacity(parentOpacity);
}

void Node::updateDisplayedOpacity(std::uint8_t parentOpacity)
{
    // The product is computed as int and rounded down: 128 under a parent of 128 shows as 128 *
    // 128 / 255 = 64. The real value is left alone, so repeated updates do not fade the node
    // further.
    _displayedOpacity = static_cast<std::uint8_t>(_realOpacity * parentOpacity / 255);
    compactChildren();
    for (const Ptr<Node>& child : _children) {
        // A child that does not cascade ends the walk there: nothing it or its descendants show
        // depends on this value.
        if (child->_cascadeOpacity) {
            child->updateDisplayedOpacity(getOpacityForChildren());
        }
    }
}

void Node::setCascadeOpacityEnabled(bool enabled)
{
    _cascadeOpacity = enabled;
    updateDisplayedOpacity((_parent && enabled) ? _parent->getOpacityForChildren() : 255);
}

void Node::setColor(const Color3B& color)
{
    _realColor = color;
    updateDisplayedColor((_parent && _cascadeColor) ? _parent->getColorForChildren() : Color3B::white());
}

void Node::updateDisplayedColor(const Color3B& parentColor)
{
    // Each channel is scaled like the opacity, so a white parent, 255 in all three, changes
    // nothing.
    _displayedColor = Color3B(static_cast<std::uint8_t>(_realColor.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(_realColor.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(_realColor.b * parentColor.b / 255));
    compactChildren();
    for (const Ptr<Node>& child : _children) {
        if (child->_cascadeColor) {
            child->updateDisplayedColor(getColorForChildren());
        }
    }
}

void Node::setCascadeColorEnabled(bool enabled)
{
    _cascadeColor = enabled;
    updateDisplayedColor((_parent && enabled) ? _parent->getColorForChildren() : Color3B::white());
}

// ---------------------------------------------------------------- hierarchy

void Node::setLocalZOrder(int z)
{
    // Setting the same z again must not draw a new arrival number, or the node would move behind
    // its equals in the list and be drawn over them.
    if (z == _localZOrder) {
        return;
    }
    _localZOrder = z;
    // A new z counts as a new arrival, so ties keep the order of the changes.
    _orderOfArrival = nextOrderOfArrival();
    if (_parent) {
        // Sorting waits for the parent's next sortAllChildren(), so many changes in one frame cost
        // one sort.
        _parent->_reorderChildDirty = true;
    }
}

void Node::addChild(Node* child) { addChild(child, child ? child->_localZOrder : 0); }

void Node::addChild(Node* child, int localZOrder) { insertChild(child, localZOrder); }

void Node::addChild(Node* child, int localZOrder, int tag)
{
    if (child) {
        child->_tag = tag;
    }
    insertChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (child) {
        child->_name = name;
    }
    insertChild(child, localZOrder);
}

void Node::insertChild(Node* child, int localZOrder)
{
    // A node has one parent; adding it twice or to itself is ignored.
    if (child == nullptr || child == this || child->_parent != nullptr) {
        return;
    }
    // Taken before the append, so it is the child's slot, holes included. detachChild() finds the
    // child by this index without a search.
    child->_indexInParent = _children.size();
    _children.emplace_back(child);
    child->_parent = this;
    child->_localZOrder = localZOrder;
    child->_orderOfArrival = nextOrderOfArrival();
    // The child's own matrix may be unchanged, but its world matrix came from elsewhere and must
    // be rebuilt under this parent.
    child->_worldDirty = true;
    // The newest arrival goes last among equal z: a child whose z is not below the last
    // one's keeps a sorted list sorted, which is how nearly every child is added.
    if (!_reorderChildDirty && !belongsLast(localZOrder)) {
        _reorderChildDirty = true;
    }
    // What the child shows depends on its parent, so both values are worked out again, down
    // through its subtree, before its onEnter() runs.
    child->updateDisplayedOpacity(child->_cascadeOpacity ? getOpacityForChildren() : 255);
    child->updateDisplayedColor(child->_cascadeColor ? getColorForChildren() : Color3B::white());
    if (_running) {
        child->onEnter();
        // Added while this node is still entering: its own finish will reach the child.
        if (_transitionFinished) {
            child->onEnterTransitionDidFinish();
        }
    }
}

bool Node::belongsLast(int localZOrder) const
{
    // The list ends with the child just added; holes left by removals are passed over.
    for (std::size_t i = _children.size() - 1; i-- > 0;) {
        // The loop starts at the entry before the new child, since i is lowered before it is used.
        // With z values 0, 5 in the list, a new 5 belongs last and a new 3 does not. The size is
        // at least 1 here, so the subtraction cannot wrap.
        if (_children[i]) {
            return _children[i]->_localZOrder <= localZOrder;
        }
    }
    return true;
}

Node* Node::getChildByTag(int tag) const
{
    // Untagged children all carry the invalid tag; it must not pick one of them.
    if (tag == kInvalidTag) {
        return nullptr;
    }
    compactChildren();
    for (const Ptr<Node>& child : _children) {
        // With several matches the first in the list wins, and the list may still be waiting for
        // its sort.
        if (child->_tag == tag) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const
{
    if (name.empty()) {
        return nullptr;
    }
    compactChildren();
    for (const Ptr<Node>& child : _children) {
        if (child->_name == name) {
            return child.get();
        }
    }
    return nullptr;
}

Node* Node::findDescendantByName(const std::string& name) const
{
    if (name.empty()) {
        return nullptr;
    }
    compactChildren();
    for (const Ptr<Node>& child : _children) {
        // The search goes depth first: a child, then everything below it, then the next child.
        // This node's own name is not tested.
        if (child->_name == name) {
            return child.get();
        }
        if (Node* found = child->findDescendantByName(name)) {
            return found;
        }
    }
    return nullptr;
}

void Node::compactChildren() const
{
    if (_holes == 0) {
        return;
    }
    // Erasing keeps the order of the children that remain, so a sorted list stays sorted. Their
    // slots move, though, and the indices must be written again because detachChild() relies on
    // them.
    std::erase(_children, nullptr);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->_indexInParent = i;
    }
    _holes = 0;
}

void Node::sortAllChildren()
{
    // The holes must go first, as the comparison below dereferences every entry.
    compactChildren();
    if (!_reorderChildDirty) {
        return;
    }
    // Arrivals are unique, so this is a total order and any sort gives the one result.
    const auto before = [](const Ptr<Node>& a, const Ptr<Node>& b) {
        if (a->_localZOrder != b->_localZOrder) {
            return a->_localZOrder < b->_localZOrder;
        }
        return a->_orderOfArrival < b->_orderOfArrival;
    };
    // Children come in at the end: the list up to the first one out of place is still in
    // order, so only the rest is sorted and merged into it.
    const auto rest = std::is_sorted_until(_children.begin(), _children.end(), before);
    std::sort(rest, _children.end(), before);
    std::inplace_merge(_children.begin(), rest, _children.end(), before);
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->_indexInParent = i;
    }
    _reorderChildDirty = false;
}

void Node::removeChild(Node* child, bool cleanup)
{
    if (child != nullptr && child->_parent == this) {
        detachChild(child, cleanup);
    }
}

void Node::removeChildByTag(int tag, bool cleanup)
{
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    }
}

void Node::removeChildByName(const std::string& name, bool cleanup)
{
    if (Node* child = getChildByName(name)) {
        removeChild(child, cleanup);
    }
}

void Node::detachChild(Node* node, bool cleanup)
{
    // Keep the child alive through its exit callbacks.
    const Ptr<Node> child(node);
    // The child's own flag: a child removed from inside its parent's enter or exit walk
    // may not have entered yet, or may not have left yet.
    if (child->_running) {
        // The child still has its parent and its slot during these callbacks, and _parent is
        // cleared only after them.
        child->onExitTransitionDidStart();
        child->onExit();
    }
    // Without cleanup the timers, actions and listeners stay registered; onExit() has paused them,
    // and the onEnter() of a later parent resumes them.
    if (cleanup) {
        child->cleanup();
    }
    // The callbacks may have removed it already; its index follows every compaction and sort.
    if (child->_parent == this) {
        // The slot is emptied rather than erased, so the other children keep their indices and a
        // walk such as the one in visit() can go on.
        _children[child->_indexInParent] = nullptr;
        ++_holes;
        child->_parent = nullptr;
    }
    child->_worldDirty = true;
}

void Node::removeAllChildrenWithCleanup(bool cleanup)
{
    // Last first; callbacks may remove others, whose holes are dropped on the way.
    for (;;) {
        // Each detached child leaves its hole at the end, or further in if a callback added more
        // children; trailing holes are popped here and taken off the count. The loop ends only
        // when the list is empty, so children added by callbacks are removed as well.
        while (!_children.empty() && !_children.back()) {
            _children.pop_back();
            --_holes;
        }
        if (_children.empty()) {
            return;
        }
        detachChild(_children.back().get(), cleanup);
    }
}

void Node::removeFromParentAndCleanup(bool cleanup)
{
    if (_parent) {
        // The parent's list may hold the last reference, so this node can be gone when the call
        // returns; no member may be used after it.
        _parent->removeChild(this, cleanup);
    }
}

// ---------------------------------------------------------------- life cycle

template <typename Fn>
void Node::forEachChildSafely(Fn&& fn)
{
    // Callbacks may add or remove children; walk a snapshot and skip what has left. Most
    // nodes have a few children, whose snapshot stays off the heap; either way it lets go
    // of them first to last.
    compactChildren();
    constexpr std::size_t kOnStack = 4;
    const std::size_t count = _children.size();
    if (count > kOnStack) {
        const std::vector<Ptr<Node>> snapshot = _children;
        for (const Ptr<Node>& child : snapshot) {
            // An earlier callback may have removed this child or moved it to another parent.
            // Children added meanwhile are not in the snapshot; insertChild() brings them up to
            // date itself.
            if (child->_parent == this) {
                fn(*child);
            }
        }
        return;
    }
    std::array<Ptr<Node>, kOnStack> snapshot;
    std::copy(_children.begin(), _children.end(), snapshot.begin());
    for (std::size_t i = 0; i < count; ++i) {
        if (snapshot[i]->_parent == this) {
            fn(*snapshot[i]);
        }
    }
    // Array elements are destroyed last to first, so the references are dropped by hand to get the
    // promised order.
    for (std::size_t i = 0; i < count; ++i) {
        snapshot[i] = nullptr;
    }
}

void Node::onEnter()
{
    // Set before the walk, so that a child added by a callback is entered at once by
    // insertChild(). The cleared transition flag keeps that child from being told too early that
    // the transition has finished.
    _running = true;
    _transitionFinished = false;
    // This also lifts a pause() made by hand before the node entered.
    resume();
    forEachChildSafely([](Node& child) {
        // A child that a sibling's callback took out and added again has already entered through
        // insertChild().
        if (!child._running) {
            child.onEnter();
        }
    });
}

void Node::onEnterTransitionDidFinish()
{
    // Set before the walk: a child added during it is not in the snapshot and gets its call from
    // insertChild() instead.
    _transitionFinished = true;
    forEachChildSafely([](Node& child) { child.onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart()
{
    // The nodes still count as running in this pass; only onExit() clears the flag.
    forEachChildSafely([](Node& child) { child.onExitTransitionDidStart(); });
}

void Node::onExit()
{
    pause();
    // Cleared before the walk, so a child added by an exit callback is not entered under a node
    // that is leaving.
    _running = false;
    _transitionFinished = false;
    forEachChildSafely([](Node& child) {
        // A child that detachChild() has already taken through its exit must not get a second one.
        if (child._running) {
            child.onExit();
        }
    });
}

void Node::cleanup()
{
    // The node drops its own registrations first and then does the same for its subtree. The
    // children stay attached, so the tree itself can be used again.
    stopAllActions();
    unscheduleAllCallbacks();
    events().removeEventListenersForTarget(this);
    forEachChildSafely([](Node& child) { child.cleanup(); });
}

// ---------------------------------------------------------------- timers

void Node::update(float) {}

void Node::scheduleUpdateWithPriority(int priority)
{
    // A node that is not running registers its timer paused, and onEnter() starts it through
    // resume(). schedule() and runAction() follow the same rule.
    scheduler().scheduleUpdate(
        this, [this](float dt) { update(dt); }, priority, !_running);
}

void Node::unscheduleUpdate() { scheduler().unscheduleUpdate(this); }

void Node::schedule(Scheduler::Callback cb, float interval, unsigned repeat, float delay, const std::string& key)
{
    scheduler().schedule(std::move(cb), this, interval, repeat, delay, !_running, key);
}

void Node::schedule(Scheduler::Callback cb, float interval, const std::string& key)
{
    schedule(std::move(cb), interval, Scheduler::kRepeatForever, 0.0f, key);
}

void Node::schedule(Scheduler::Callback cb, const std::string& key) { schedule(std::move(cb), 0.0f, key); }

void Node::scheduleOnce(Scheduler::Callback cb, float delay, const std::string& key)
{
    // A repeat count of 0 leaves a single run, after the delay.
    schedule(std::move(cb), 0.0f, 0, delay, key);
}

void Node::unschedule(const std::string& key) { scheduler().unschedule(key, this); }

bool Node::isScheduled(const std::string& key) const { return scheduler().isScheduled(key, this); }

void Node::unscheduleAllCallbacks()
{
    scheduler().unscheduleAllForTarget(this);
}

void Node::pause()
{
    // Only this node's own registrations are paused; its children carry on.
    scheduler().pauseTarget(this);
    actions().pauseTarget(this);
    events().pauseEventListenersForTarget(this);
}

void Node::resume()
{
    scheduler().resumeTarget(this);
    actions().resumeTarget(this);
    events().resumeEventListenersForTarget(this);
}

// ---------------------------------------------------------------- actions

Action* Node::runAction(Ptr<Action> action)
{
    if (!action) {
        return nullptr;
    }
    // The pointer is read before the move empties `action`. The caller gets no ownership with it,
    // so it is good only while the action is alive.
    Action* raw = action.get();
    actions().addAction(std::move(action), this, !_running);
    return raw;
}

void Node::stopAllActions() { actions().removeAllActionsFromTarget(this); }

// The action alone is passed on, with no check here that it runs on this node.
void Node::stopAction(Action* action) { actions().removeAction(action); }

void Node::stopActionByTag(int tag) { actions().removeActionByTag(tag, this); }

void Node::stopAllActionsByTag(int tag) { actions().removeAllActionsByTag(tag, this); }

Action* Node::getActionByTag(int tag) const { return actions().getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const { return actions().getNumberOfRunningActionsInTarget(this); }

// ---------------------------------------------------------------- drawing

void Node::visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty)
{
    if (!_visible) {
        return;
    }
    // Read before getNodeToParentTransform() clears _transformDirty. The result is handed down
    // because each child's world matrix is built from this one.
    const bool dirty = parentDirty || _transformDirty || _worldDirty;
    if (dirty) {
        _worldTransform = parentTransform.concat(getNodeToParentTransform());
        if (_drawOffset != Vec2()) {
            const AffineTransform moved{1.0f, 0.0f, 0.0f, 1.0f, _drawOffset.x, _drawOffset.y};
            // The offset is applied after the node's own rotation and scale, so it is measured in
            // the parent's units. The children inherit it through _worldTransform. A node at x =
            // 108 with an offset of -6 is drawn at 102 while its position stays 108.
            _worldTransform = parentTransform.concat(moved.concat(getNodeToParentTransform()));
        }
        _worldDirty = false;
    }
    // The two loops below need sorted children: those with negative z are drawn behind this node
    // and the rest over it. For z values -1, 0, 3 the order is -1, the node itself, 0, 3.
    sortAllChildren();
    std::size_t i = 0;
    // A child drawn may remove a sibling: its hole is skipped.
    for (; i < _children.size() && (!_children[i] || _children[i]->_localZOrder < 0); ++i) {
        if (_children[i]) {
            _children[i]->visit(renderer, _worldTransform, dirty);
        }
    }
    draw(renderer, _worldTransform);
    // Goes on from where the first loop stopped, so no child is visited twice; the size is read
    // again at each step because drawing may change the list.
    for (; i < _children.size(); ++i) {
        if (_children[i]) {
            _children[i]->visit(renderer, _worldTransform, dirty);
        }
    }
}

void Node::draw(Renderer&, const AffineTransform&) {}

} // namespace eng
