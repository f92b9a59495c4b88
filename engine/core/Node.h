#pragma once

#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/AffineTransform.h"

namespace engine {

class Action;
class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class Touch;

// A node of the scene tree: a transform, drawing properties that are stored but never drawn,
// and sorted children. Its timers, actions and scene-graph listeners are paused while it is not
// running (between onEnter and onExit). Main thread only. Aligned to a cache line (see the
// field order below).
class alignas(64) Node : public Ref {
public:
    static Node* create();

    Node();
    ~Node() override;

    // Nodes are made in the node arena (NodeArena.h), those made together next to each other.
    static void* operator new(std::size_t size, std::align_val_t alignment);
    static void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept;
    static void operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept;

    virtual bool init();

    // --- Transform ---------------------------------------------------------------------------
    // Every position change (the Vec2 form, the single-axis setters, actions, the layout reader,
    // scroll views) goes through this virtual setter.
    virtual void setPosition(float x, float y);
    void setPosition(const Vec2& position);
    const Vec2& getPosition() const { return position_; }
    void setPositionX(float x);
    void setPositionY(float y);
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    // Normalised (0..1); (0, 0) for a plain node.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    // When true the position is the lower-left corner of the untransformed content.
    virtual void setIgnoreAnchorPointForPosition(bool ignore);
    bool isIgnoreAnchorPointForPosition() const { return ignoreAnchorPointForPosition_; }

    virtual void setScale(float scale);
    virtual void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    // Degrees, clockwise positive.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotation_; }

    // --- Visibility, colour, opacity -----------------------------------------------------------
    virtual void setVisible(bool visible);
    bool isVisible() const { return visible_; }
    // True when this node and every ancestor are visible.
    bool isVisibleInTree() const;

    virtual void setOpacity(std::uint8_t opacity);
    std::uint8_t getOpacity() const { return realOpacity_; }
    std::uint8_t getDisplayedOpacity() const { return displayedOpacity_; }
    // displayed = own x parent displayed / 255, passed on to the children while cascading.
    virtual void updateDisplayedOpacity(std::uint8_t parentOpacity);
    virtual void setCascadeOpacityEnabled(bool enabled);
    bool isCascadeOpacityEnabled() const { return cascadeOpacityEnabled_; }

    virtual void setColor(const Color3B& color);
    const Color3B& getColor() const { return realColor_; }
    const Color3B& getDisplayedColor() const { return displayedColor_; }
    virtual void updateDisplayedColor(const Color3B& parentColor);
    virtual void setCascadeColorEnabled(bool enabled);
    bool isCascadeColorEnabled() const { return cascadeColorEnabled_; }

    // --- Order, identity --------------------------------------------------------------------
    // Re-stamps the arrival even when the value is unchanged, so the node moves behind its
    // siblings of the same z.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }
    virtual void setGlobalZOrder(float z);
    float getGlobalZOrder() const { return globalZOrder_; }
    // False while every live node has global z 0, so that a draw order needs no sorting.
    static bool anyNodeHasGlobalZOrder();
    // Goes up whenever a child is added or removed anywhere or a local or global z order is set:
    // whatever can change a draw order. Equal values mean no tree's draw order has changed.
    static unsigned long long drawOrderRevision();

    virtual void setTag(int tag);
    int getTag() const { return tag_; }
    virtual void setName(const std::string& name);
    const std::string& getName() const { return name_; }

    // Names given by the layout reader. Plain fields: setting them never calls setName.
    void setLayoutName(const std::string& name) { layoutName_ = name; }
    const std::string& getLayoutName() const { return layoutName_; }
    void setLayoutMemberName(const std::string& name) { layoutMemberName_ = name; }
    const std::string& getLayoutMemberName() const { return layoutMemberName_; }

    // Retained.
    virtual void setUserObject(Ref* object);
    Ref* getUserObject() const { return userObject_; }

    // The text a test finder matches (label and button text); empty for plain nodes.
    virtual std::string getTestText() const { return {}; }

    // --- Children ----------------------------------------------------------------------------
    // A child that already has a parent is refused with an engine error line.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);

    // First match in child order, or null.
    Node* getChildByTag(int tag) const;
    Node* getChildByName(const std::string& name) const;
    // Always in draw order: by local z, then by arrival.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    // Room for this many children in all, for a reader about to add them one by one.
    void reserveChildren(std::size_t count) { children_.reserve(count); }
    Node* getParent() const { return parent_; }

    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren();
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    void removeFromParent();
    virtual void removeFromParentAndCleanup(bool cleanup);
    void reorderChild(Node* child, int localZOrder);
    // Children are always sorted; kept for callers that ask.
    void sortAllChildren() {}

    // The root of this node's tree when it is a Scene, else null.
    Scene* getScene() const;

    // --- Entry and exit (overrides call the base) ----------------------------------------------
    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExitTransitionDidStart();
    virtual void onExit();
    // Stops the actions and unschedules the timers of this node and its subtree. Listeners stay.
    virtual void cleanup();
    bool isRunning() const { return running_; }
    bool isEnterTransitionFinished() const { return enterTransitionFinished_; }

    // This node only.
    virtual void pause();
    virtual void resume();

    // --- Timers (paused while not running) ---------------------------------------------------
    void scheduleUpdate(int priority = 0);
    void unscheduleUpdate();
    virtual void update(float dt);

    void schedule(SEL_SCHEDULE selector);
    void schedule(SEL_SCHEDULE selector, float interval);
    void schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay);
    void scheduleOnce(SEL_SCHEDULE selector, float delay);
    void schedule(const std::function<void(float)>& callback, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, const std::string& key);
    void schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                  const std::string& key);
    void scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key);
    void unschedule(SEL_SCHEDULE selector);
    void unschedule(const std::string& key);
    bool isScheduled(SEL_SCHEDULE selector) const;
    bool isScheduled(const std::string& key) const;
    void unscheduleAllCallbacks();

    // --- Actions (paused while not running) --------------------------------------------------
    Action* runAction(Action* action);
    void stopAction(Action* action);
    // Every running action of this node with the tag.
    void stopActionByTag(int tag);
    void stopAllActions();
    // The oldest running action with the tag, or null.
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // The Director's.
    Scheduler* getScheduler() const;
    ActionManager* getActionManager() const;
    EventDispatcher* getEventDispatcher() const;

    // --- Geometry ----------------------------------------------------------------------------
    // p -> pos + R*S*(p - a), with a the anchor in points; pos + a + R*S*(p - a) when the anchor
    // is ignored for position.
    AffineTransform getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const;
    // World space is the space the root of this tree sits in (a scene or the notification node).
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const;

    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    // Relative to the anchor point.
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    Vec2 convertTouchToNodeSpace(const Touch* touch) const;
    Vec2 convertTouchToNodeSpaceAR(const Touch* touch) const;

    // Axis-aligned box, in the parent's space, of the transformed (0, 0, w, h).
    Rect getBoundingBox() const;

    // --- Visit (frame step 6) ----------------------------------------------------------------
    // Refreshes the cached world transform of this subtree and appends it to drawOrder:
    // children with z < 0, this node, then the others. Nothing is drawn and no hook is called.
    virtual void visit(const AffineTransform& parentToWorld, std::vector<Node*>& drawOrder);
    // The world transform as of the last visit.
    const AffineTransform& getVisitedWorldTransform() const { return visitedWorldTransform_; }

protected:
    // Re-derives this node's displayed values from its parent's (when the parent cascades).
    void updateCascadeOpacity();
    void updateCascadeColor();

private:
    void insertChild(Node* child, int localZOrder);
    void detachChild(Node* child, bool cleanup);
    void stampArrival();
    void visitChild(std::size_t index, std::vector<Node*>& drawOrder);
    // Runs visit on a snapshot of the children that are still children when their turn comes.
    template <class Visit>
    void forEachChildSnapshot(Visit visit);

    // The node sits on a cache-line boundary. Its first line holds what entering, leaving,
    // moving between parents and tinting read and write (the count, the flags, the tree links,
    // the z order, the cascade switches and the colours); the second holds the rest of what a
    // frame's visit reads (the transform's inputs, the global z and the cached world transform).
    // A cell that moves between grids then touches one line of each of its nodes, and a visit two.
    bool running_ = false;
    bool enterTransitionFinished_ = false;
    bool visible_ = true;
    bool ignoreAnchorPointForPosition_ = false;
    std::vector<Node*> children_;
    Node* parent_ = nullptr;
    int localZOrder_ = 0;
    bool cascadeOpacityEnabled_ = false;
    bool cascadeColorEnabled_ = false;
    std::uint8_t realOpacity_ = 255;
    std::uint8_t displayedOpacity_ = 255;
    Color3B realColor_ = Color3B::WHITE;
    Color3B displayedColor_ = Color3B::WHITE;

    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1;
    float scaleY_ = 1;
    float rotation_ = 0;
    float globalZOrder_ = 0;
    AffineTransform visitedWorldTransform_;

    unsigned long long arrival_ = 0;
    int tag_ = -1;
    std::string name_;
    std::string layoutName_;
    std::string layoutMemberName_;
    Ref* userObject_ = nullptr;
};

}  // namespace engine
