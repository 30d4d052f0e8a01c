#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Scheduler.h"

#include <functional>
#include <string>
#include <vector>

namespace eng {

class Action;
class Renderer;

// A scene-graph node: transform, colour, children, timers and actions.
// Rotation is in degrees, clockwise; an anchor of (0.5, 0.5) centres the content on the position.
class Node : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    static Ptr<Node> create();
    Node();
    ~Node() override;
    virtual bool init() { return true; }

    // --- transform ---
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    const Vec2& getPosition() const { return _position; }
    void setPositionX(float x) { setPosition(Vec2(x, _position.y)); }
    void setPositionY(float y) { setPosition(Vec2(_position.x, y)); }
    // Moves what is drawn of the node and its children, in its parent's space, without
    // moving the node: positions, conversions and touches do not see it.
    void setDrawOffset(const Vec2& offset)
    {
        _drawOffset = offset;
        _worldDirty = true;
    }
    const Vec2& getDrawOffset() const { return _drawOffset; }
    float getPositionX() const { return _position.x; }
    float getPositionY() const { return _position.y; }

    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return _anchorPoint; }
    Vec2 getAnchorPointInPoints() const;
    // When set, the anchor still pivots rotation and scale but the position places the bottom-left corner.
    void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return _ignoreAnchorPointForPosition; }

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return _contentSize; }

    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return _scaleX; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    virtual void setRotation(float degrees);
    float getRotation() const { return _rotation; }

    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // The same, measured from the anchor point instead of the bottom-left corner.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    // The content rectangle in the parent's space.
    Rect getBoundingBox() const;

    // --- look ---
    virtual void setVisible(bool visible) { _visible = visible; }
    bool isVisible() const { return _visible; }

    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return _realOpacity; }
    std::uint8_t getDisplayedOpacity() const { return _displayedOpacity; }
    void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return _cascadeOpacity; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return _realColor; }
    const Color3B& getDisplayedColor() const { return _displayedColor; }
    void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return _cascadeColor; }

    // --- identity and hierarchy ---
    void setName(const std::string& name) { _name = name; }
    const std::string& getName() const { return _name; }
    void setTag(int tag) { _tag = tag; }
    int getTag() const { return _tag; }

    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return _localZOrder; }

    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    Node* getParent() const { return _parent; }
    // Children in insertion order; sortAllChildren() puts them in drawing order.
    const std::vector<Ptr<Node>>& getChildren() const
    {
        compactChildren();
        return _children;
    }
    std::size_t getChildrenCount() const { return _children.size() - _holes; }
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Depth-first search of the whole subtree (this node excluded).
    Node* findDescendantByName(const std::string& name) const;
    void sortAllChildren();

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);

    // --- life cycle ---
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    bool isRunning() const { return _running; }
    // Stops this node's actions and timers and those of its subtree.
    virtual void cleanup();

    // --- timers ---
    virtual void update(float dt);
    void scheduleUpdate() { scheduleUpdateWithPriority(0); }
    void scheduleUpdateWithPriority(int priority);
    void unscheduleUpdate();
    // `repeat` counts the calls after the first; see Scheduler::schedule.
    void schedule(Scheduler::Callback cb, float interval, unsigned repeat, float delay, const std::string& key);
    void schedule(Scheduler::Callback cb, float interval, const std::string& key);
    void schedule(Scheduler::Callback cb, const std::string& key);
    void scheduleOnce(Scheduler::Callback cb, float delay, const std::string& key);
    void unschedule(const std::string& key);
    bool isScheduled(const std::string& key) const;
    // Timers and the per-frame update.
    void unscheduleAllCallbacks();
    // Pauses or resumes this node's timers, actions and event listeners.
    virtual void pause();
    virtual void resume();

    // --- actions ---
    Action* runAction(Ptr<Action> action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // --- drawing ---
    // Walks the subtree in drawing order: children with z < 0, this node, the rest.
    virtual void visit(Renderer& renderer, const AffineTransform& parentTransform, bool parentDirty);
    // Draws this node's own content with its world transform.
    virtual void draw(Renderer& renderer, const AffineTransform& worldTransform);
    // Order of arrival among siblings, for stable z sorting.
    unsigned getOrderOfArrival() const { return _orderOfArrival; }

protected:
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void updateDisplayedColor(const Color3B& parentColor);
    // What cascading children multiply with: normally this node's displayed values.
    virtual std::uint8_t getOpacityForChildren() const { return _displayedOpacity; }
    virtual Color3B getColorForChildren() const { return _displayedColor; }
    // The drawn world transform is stale too, even if a query recomputes the local one first.
    void markTransformDirty()
    {
        _transformDirty = true;
        _worldDirty = true;
    }
    const AffineTransform& getCachedWorldTransform() const { return _worldTransform; }

private:
    void insertChild(Node* child, int localZOrder);
    // Whether a child of this z, just added at the end, leaves the children in drawing order.
    bool belongsLast(int localZOrder) const;
    void detachChild(Node* child, bool cleanup);
    // A removed child leaves a hole, so removal costs the same however many siblings there
    // are; the holes go before anyone reads the list.
    void compactChildren() const;
    template <typename Fn>
    void forEachChildSafely(Fn&& fn);

    Vec2 _position;
    Vec2 _anchorPoint;
    Size _contentSize;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    float _rotation = 0.0f;
    bool _ignoreAnchorPointForPosition = false;

    mutable AffineTransform _transform;
    mutable bool _transformDirty = true;
    // The rotation's cosine and sine, kept while the rotation stays: moving alone
    // dirties the transform far more often than turning does.
    mutable bool _trigValid = false;
    mutable float _trigRotation = 0.0f;
    mutable float _cos = 1.0f;
    mutable float _sin = 0.0f;
    AffineTransform _worldTransform;
    bool _worldDirty = true;
    Vec2 _drawOffset;

    bool _visible = true;
    std::uint8_t _realOpacity = 255;
    std::uint8_t _displayedOpacity = 255;
    Color3B _realColor;
    Color3B _displayedColor;
    bool _cascadeOpacity = true;
    bool _cascadeColor = true;

    std::string _name;
    int _tag = kInvalidTag;
    int _localZOrder = 0;
    unsigned _orderOfArrival = 0;

    Node* _parent = nullptr;
    mutable std::vector<Ptr<Node>> _children;
    mutable std::size_t _holes = 0;
    std::size_t _indexInParent = 0; // valid while _parent is set
    bool _reorderChildDirty = false;
    bool _running = false;
    // Between onEnterTransitionDidFinish and onExit; children added meanwhile get both calls.
    bool _transitionFinished = false;
};

} // namespace eng
