/*
 * Routes touches and keys to the registered listeners. A began or a key takes a fresh, ordered
 * snapshot of the listeners and checks each entry again just before calling it, since earlier
 * callbacks may have changed the registrations or the scene. A began stores its claimers under the
 * touch id; moves, ends and cancels go to that stored list without sorting again, and an end or a
 * cancel forgets the id. Snapshots hold owning pointers and a registration serial, which lets
 * callbacks add and remove listeners in the middle of a dispatch.
 */
#include "engine/events/EventDispatcher.h"

#include "engine/base/Node.h"
#include "engine/events/Event.h"
#include "engine/events/EventListener.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/EventListenerTouchOneByOne.h"
#include "engine/events/Touch.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace eng {

namespace {

// Position of each visible node of the running scene in drawing order.
using DrawOrder = std::unordered_map<const Node*, std::size_t>;

// Numbers the nodes as they are drawn: children with a negative z-order, the node itself, then its
// other children. The index is the count of nodes already placed, so a parent P with children A
// (-1) and B (0) yields A 0, P 1, B 2.
void collectDrawOrder(Node& node, DrawOrder& order)
{
    // A hidden node takes its whole subtree with it, so listeners below it get no index and
    // ordered() leaves them out.
    if (!node.isVisible()) {
        return;
    }
    // The first loop stops at the first child that is not negative, so it relies on the children
    // being sorted.
    node.sortAllChildren();
    const std::vector<Ptr<Node>>& children = node.getChildren();
    std::size_t i = 0;
    for (; i < children.size() && children[i]->getLocalZOrder() < 0; ++i) {
        collectDrawOrder(*children[i], order);
    }
    order.emplace(&node, order.size());
    for (; i < children.size(); ++i) {
        collectDrawOrder(*children[i], order);
    }
}

// A node can receive input while it runs, is shown along with all its ancestors, and
// belongs to the scene on screen.
bool isReachable(const Node& node)
{
    if (!node.isRunning()) {
        return false;
    }
    const Node* root = &node;
    // Climbs to the topmost ancestor, giving up at the first hidden node on the way.
    for (const Node* n = &node; n != nullptr; n = n->getParent()) {
        if (!n->isVisible()) {
            return false;
        }
        root = n;
    }
    // A detached subtree ends at a root that is not the scene. With no running scene this is false
    // too, as root is never null.
    return root == Director::getInstance()->getRunningScene();
}

} // namespace

struct EventDispatcher::Impl {
    // A listener as a dispatch saw it. It keeps the listener and its node alive while
    // callbacks run, even if they remove either.
    struct Handle {
        Ptr<EventListener> listener;
        Ptr<Node> node;
        // The listener's registration number when the handle was made.
        std::uint64_t serial = 0;

        // The flag alone is not enough: a listener removed and added again during a dispatch is
        // registered, but under a new serial, so the old handle stays dead.
        bool isLive() const { return listener->_registered && listener->_serial == serial; }
        // Asked right before each call, because the callback before it may have disabled, paused,
        // hidden or removed this one.
        bool isEligible() const
        {
            return isLive() && listener->_enabled && !listener->_paused && (!node || isReachable(*node));
        }
    };

    // A touch in progress with the listeners that claimed it, in the order they were asked.
    struct TouchState {
        Ptr<Touch> touch;
        std::vector<Handle> claimers;
    };

    // In order of registration, which the stable sorts in ordered() use to settle ties.
    std::vector<Ptr<EventListener>> listeners;
    std::map<int, TouchState> touches;
    std::uint64_t nextSerial = 0;

    void add(Ptr<EventListener> listener, Node* node, int priority);
    void remove(EventListener* listener);
    std::vector<Handle> ordered(EventListener::Type type) const;
    void deliverToClaimers(int id, const Vec2& location, bool finished,
                           EventListenerTouchOneByOne::Callback EventListenerTouchOneByOne::*callback);
    void dispatchKey(KeyCode key, EventListenerKeyboard::Callback EventListenerKeyboard::*callback);
};

void EventDispatcher::Impl::add(Ptr<EventListener> listener, Node* node, int priority)
{
    // The flag lives in the listener itself, so a listener can be in only one dispatcher at a
    // time.
    if (!listener || listener->_registered) {
        return;
    }
    listener->_registered = true;
    // A new registration starts unpaused, even if the node's other listeners are paused.
    listener->_paused = false;
    listener->_node = node;
    // A scene-graph listener takes its place from its node, so its fixed priority is kept at 0.
    listener->_fixedPriority = node ? 0 : priority;
    listener->_serial = ++nextSerial;
    listeners.push_back(std::move(listener));
}

void EventDispatcher::Impl::remove(EventListener* listener)
{
    if (listener == nullptr || !listener->_registered) {
        return;
    }
    // Locals die last: releasing the node or listener may run destructors that call back in.
    const Ptr<EventListener> keep(listener);
    // Cuts the listener's hold on its node, while this local keeps the node alive until the lists
    // below are in order.
    const Ptr<Node> node = std::move(listener->_node);
    listener->_registered = false;
    listener->_paused = false;
    std::erase(listeners, keep);
    // Claims on touches in progress go as well. Moving a handle into `dropped` leaves a null
    // listener behind, which is the mark the erase below looks for, and puts off its release until
    // the function returns.
    std::vector<Handle> dropped;
    for (auto& [id, state] : touches) {
        for (Handle& h : state.claimers) {
            if (h.listener == keep) {
                dropped.push_back(std::move(h));
            }
        }
        // The touch itself stays active, even when no claimer is left.
        std::erase_if(state.claimers, [](const Handle& h) { return !h.listener; });
    }
}

// Snapshots the listeners of one type in calling order: three groups, sorted apart and then
// joined. Fixed priorities 5, -1 and 0 with nodes drawn at 2 and 7 come out as -1, node 7, node 2,
// 0, 5.
std::vector<EventDispatcher::Impl::Handle> EventDispatcher::Impl::ordered(EventListener::Type type) const
{
    std::vector<Handle> before;
    std::vector<std::pair<std::size_t, Handle>> sceneGraph;
    std::vector<Handle> after;
    DrawOrder drawOrder;
    bool drawOrderKnown = false;
    for (const Ptr<EventListener>& l : listeners) {
        if (l->_type != type) {
            continue;
        }
        Handle h{l, l->_node, l->_serial};
        if (!l->_node) {
            (l->_fixedPriority < 0 ? before : after).push_back(std::move(h));
            continue;
        }
        // The tree is walked once, and only if a scene-graph listener of this type turns up. A
        // flag records it because the map stays empty when no scene is running.
        if (!drawOrderKnown) {
            if (Scene* scene = Director::getInstance()->getRunningScene()) {
                collectDrawOrder(*scene, drawOrder);
            }
            drawOrderKnown = true;
        }
        const auto found = drawOrder.find(l->_node.get());
        // No index means the node is hidden, lies under a hidden one or is outside the running
        // scene.
        if (found != drawOrder.end()) {
            sceneGraph.emplace_back(found->second, std::move(h));
        }
    }
    const auto byPriority = [](const Handle& a, const Handle& b) {
        return a.listener->_fixedPriority < b.listener->_fixedPriority;
    };
    // Stable, so listeners of equal priority keep their order of registration.
    std::stable_sort(before.begin(), before.end(), byPriority);
    std::stable_sort(after.begin(), after.end(), byPriority);
    // The highest index was drawn last and so lies on top; it goes first.
    std::stable_sort(sceneGraph.begin(), sceneGraph.end(),
                     [](const auto& a, const auto& b) { return a.first > b.first; });

    std::vector<Handle> result = std::move(before);
    for (auto& [index, h] : sceneGraph) {
        result.push_back(std::move(h));
    }
    result.insert(result.end(), std::make_move_iterator(after.begin()), std::make_move_iterator(after.end()));
    return result;
}

// Shared path of moved, ended and cancelled, with `callback` naming the member to call. An id with
// no touch in progress is ignored, such as a move that comes after the end.
void EventDispatcher::Impl::deliverToClaimers(int id, const Vec2& location, bool finished,
                                              EventListenerTouchOneByOne::Callback EventListenerTouchOneByOne::*callback)
{
    const auto found = touches.find(id);
    if (found == touches.end()) {
        return;
    }
    // Work on a copy: callbacks may start, end or forget touches.
    const TouchState state = found->second;
    // Forgotten before the callbacks run, so they no longer see it counted as active and may begin
    // a new touch under the same id.
    if (finished) {
        touches.erase(found);
    }
    // The claimers share one Touch, so it moves once per event, before the first of them is
    // called.
    state.touch->moveTo(location);
    Event event(Event::Type::Touch);
    for (const Handle& h : state.claimers) {
        // A claimer that is paused or hidden right now misses this event but keeps its claim, so
        // later moves reach it once it is eligible again.
        if (!h.isEligible()) {
            continue;
        }
        // The cast holds because claimers come from a began, which asks ordered() for this type
        // alone.
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*h.listener);
        // A copy, so the callback may replace itself.
        const EventListenerTouchOneByOne::Callback cb = listener.*callback;
        if (cb) {
            event.setCurrentTarget(h.node.get());
            cb(state.touch.get(), &event);
        }
        // Stops this event only; the touch's next one starts with a new Event and can reach the
        // remaining claimers.
        if (event.isStopped()) {
            break;
        }
    }
}

// Keys have no claims: each press and each release takes its own snapshot, so a listener may get a
// release without having seen the press.
void EventDispatcher::Impl::dispatchKey(KeyCode key, EventListenerKeyboard::Callback EventListenerKeyboard::*callback)
{
    Event event(Event::Type::Keyboard);
    for (const Handle& h : ordered(EventListener::Type::Keyboard)) {
        if (!h.isEligible()) {
            continue;
        }
        auto& listener = static_cast<EventListenerKeyboard&>(*h.listener);
        const EventListenerKeyboard::Callback cb = listener.*callback;
        if (cb) {
            event.setCurrentTarget(h.node.get());
            cb(key, &event);
        }
        if (event.isStopped()) {
            break;
        }
    }
}

// ---------------------------------------------------------------- registration

EventDispatcher::EventDispatcher() : _impl(std::make_unique<Impl>()) {}

// Listeners still held elsewhere are marked unregistered here, so they can be added to another
// dispatcher.
EventDispatcher::~EventDispatcher() { removeAllEventListeners(); }

void EventDispatcher::addEventListenerWithSceneGraphPriority(Ptr<EventListener> listener, Node* node)
{
    if (node != nullptr) {
        _impl->add(std::move(listener), node, 0);
    }
}

void EventDispatcher::addEventListenerWithFixedPriority(Ptr<EventListener> listener, int priority)
{
    _impl->add(std::move(listener), nullptr, priority);
}

void EventDispatcher::removeEventListener(EventListener* listener) { _impl->remove(listener); }

void EventDispatcher::removeEventListenersForTarget(Node* node)
{
    if (node == nullptr) {
        return;
    }
    // Collected first, because remove() erases from the list being walked.
    std::vector<Ptr<EventListener>> doomed;
    for (const Ptr<EventListener>& l : _impl->listeners) {
        if (l->_node.get() == node) {
            doomed.push_back(l);
        }
    }
    for (const Ptr<EventListener>& l : doomed) {
        _impl->remove(l.get());
    }
}

void EventDispatcher::removeAllEventListeners()
{
    // Swap everything out first; releasing nodes may call back into the dispatcher.
    std::vector<Ptr<EventListener>> doomed = std::move(_impl->listeners);
    _impl->listeners.clear();
    std::map<int, Impl::TouchState> forgotten = std::move(_impl->touches);
    // A moved-from map has no promised content, so it is emptied explicitly.
    _impl->touches.clear();
    // The nodes are let go when the function returns, after the loop has marked every listener
    // unregistered.
    std::vector<Ptr<Node>> nodes;
    for (const Ptr<EventListener>& l : doomed) {
        l->_registered = false;
        l->_paused = false;
        nodes.push_back(std::move(l->_node));
    }
}

void EventDispatcher::pauseEventListenersForTarget(Node* node)
{
    for (const Ptr<EventListener>& l : _impl->listeners) {
        // Fixed-priority listeners have a null node, so without the null test a null argument
        // would match them all.
        if (node != nullptr && l->_node.get() == node) {
            l->_paused = true;
        }
    }
}

void EventDispatcher::resumeEventListenersForTarget(Node* node)
{
    for (const Ptr<EventListener>& l : _impl->listeners) {
        if (node != nullptr && l->_node.get() == node) {
            l->_paused = false;
        }
    }
}

std::size_t EventDispatcher::getListenerCount() const { return _impl->listeners.size(); }

std::size_t EventDispatcher::getActiveTouchCount() const { return _impl->touches.size(); }

// ---------------------------------------------------------------- touches

void EventDispatcher::dispatchTouchBegan(int id, const Vec2& location)
{
    // A began for a touch still down means its end was lost: cancel it first.
    if (const auto found = _impl->touches.find(id); found != _impl->touches.end()) {
        // Copied, because getLocation() returns a reference into the very Touch that the cancel
        // moves and lets go.
        const Vec2 last = found->second.touch->getLocation();
        dispatchTouchCancelled(id, last);
    }
    // Kept out of the map until the loop is done, so the new touch is not counted as active during
    // its own began callbacks.
    Impl::TouchState state{makePtr<Touch>(id, location), {}};
    Event event(Event::Type::Touch);
    for (const Impl::Handle& h : _impl->ordered(EventListener::Type::TouchOneByOne)) {
        if (!h.isEligible()) {
            continue;
        }
        auto& listener = static_cast<EventListenerTouchOneByOne&>(*h.listener);
        const EventListenerTouchOneByOne::BeganCallback cb = listener.onTouchBegan;
        if (!cb) {
            continue;
        }
        event.setCurrentTarget(h.node.get());
        if (cb(state.touch.get(), &event)) {
            // A callback may claim the touch and remove its own listener in one go. No claim is
            // recorded then, but its swallow setting still applies.
            if (h.isLive()) {
                state.claimers.push_back(h);
            }
            if (listener.isSwallowTouches()) {
                break;
            }
        }
        if (event.isStopped()) {
            break;
        }
    }
    // Stored even without claimers, so the touch counts as active until its end or cancel.
    _impl->touches[id] = std::move(state);
}

void EventDispatcher::dispatchTouchMoved(int id, const Vec2& location)
{
    _impl->deliverToClaimers(id, location, false, &EventListenerTouchOneByOne::onTouchMoved);
}

void EventDispatcher::dispatchTouchEnded(int id, const Vec2& location)
{
    _impl->deliverToClaimers(id, location, true, &EventListenerTouchOneByOne::onTouchEnded);
}

void EventDispatcher::dispatchTouchCancelled(int id, const Vec2& location)
{
    _impl->deliverToClaimers(id, location, true, &EventListenerTouchOneByOne::onTouchCancelled);
}

// ---------------------------------------------------------------- keys

void EventDispatcher::dispatchBackKey() { dispatchKeyReleased(KeyCode::Back); }

void EventDispatcher::dispatchKeyPressed(KeyCode key) { _impl->dispatchKey(key, &EventListenerKeyboard::onKeyPressed); }

void EventDispatcher::dispatchKeyReleased(KeyCode key)
{
    _impl->dispatchKey(key, &EventListenerKeyboard::onKeyReleased);
}

} // namespace eng
