/*
 * Implements the scene tree: ownership of children, their order, inherited colour and opacity, the
 * entry and exit hooks, and the transforms. Timers, actions and listeners live in the Director's
 * managers under the node's address, and the node pauses, resumes or removes them as it exits,
 * enters or is cleaned up. Children stay sorted by local z, then by arrival, and visit relies on
 * that to list nodes in drawing order. addChild takes one reference to a child and detachChild or
 * the destructor gives it back. A node's running flag decides whether new children enter at once
 * and whether new timers and actions start paused.
 */
#include "engine/core/Node.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/actions/Action.h"
#include "engine/actions/ActionManager.h"
#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/NodeArena.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Touch.h"

namespace engine {
namespace {

// Only ever rises. A node takes a number when constructed and a newer one whenever it is placed
// among siblings or given a local z.
unsigned long long nextArrival = 0;
std::size_t nodesWithGlobalZOrder = 0;  // live nodes whose global z is not 0
// Grows when a child is inserted or detached and when a global z is set, so a caller holding an
// ordered list can compare revisions to see whether it is out of date.
unsigned long long drawOrderChanges = 0;

}  // namespace

Node* Node::create() { return engine::create<Node>(); }

// Subclasses inherit these operators, so size is that of the object being made and may exceed
// sizeof(Node). This form has to throw, because a new expression takes its result as non-null.
void* Node::operator new(std::size_t size, std::align_val_t alignment) {
    void* block = NodeArena::allocateNode(size, alignment);
    if (block == nullptr) throw std::bad_alloc();
    return block;
}

// Returning null is allowed here: a nothrow new expression then skips the constructor and yields
// null.
void* Node::operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return NodeArena::allocateNode(size, alignment);
}

void Node::operator delete(void* block, std::size_t size, std::align_val_t alignment) noexcept {
    NodeArena::freeNode(block, size, alignment);
}

Node::Node() { stampArrival(); }

Node::~Node() {
    // Nodes outliving the Director (released after a reset) have nothing left to forget them.
    if (Director* director = Director::getInstanceIfCreated()) {
        // The managers were given this address as a target, so their entries must go before the
        // memory can be used for something else.
        director->getActionManager()->removeAllActionsFromTarget(this);
        director->getScheduler()->unscheduleAllForTarget(this);
        director->getEventDispatcher()->removeEventListenersForTarget(this);
    }
    // A child that someone else still holds survives this loop, so its parent pointer is cleared
    // before the reference is dropped. No exit or cleanup hook runs on this path.
    for (Node* child : children_) {
        child->parent_ = nullptr;
        child->release();
    }
    children_.clear();
    if (userObject_ != nullptr) userObject_->release();
    if (globalZOrder_ != 0) --nodesWithGlobalZOrder;
}

bool Node::init() { return true; }

// --- Transform -------------------------------------------------------------------------------

void Node::setPosition(float x, float y) { position_ = Vec2(x, y); }

void Node::setPosition(const Vec2& position) { setPosition(position.x, position.y); }

void Node::setPositionX(float x) { setPosition(x, position_.y); }

void Node::setPositionY(float y) { setPosition(position_.x, y); }

void Node::setAnchorPoint(const Vec2& anchor) { anchorPoint_ = anchor; }

Vec2 Node::getAnchorPointInPoints() const {
    // Turns the anchor fraction into node units: (0.5, 0.5) on a 100x50 node is (50, 25).
    return Vec2(anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height);
}

void Node::setContentSize(const Size& size) { contentSize_ = size; }

void Node::setIgnoreAnchorPointForPosition(bool ignore) { ignoreAnchorPointForPosition_ = ignore; }

void Node::setScale(float scale) {
    scaleX_ = scale;
    scaleY_ = scale;
}

void Node::setScale(float scaleX, float scaleY) {
    scaleX_ = scaleX;
    scaleY_ = scaleY;
}

void Node::setScaleX(float scaleX) { scaleX_ = scaleX; }

void Node::setScaleY(float scaleY) { scaleY_ = scaleY; }

void Node::setRotation(float degrees) { rotation_ = degrees; }

// --- Visibility, colour, opacity ---------------------------------------------------------------

void Node::setVisible(bool visible) { visible_ = visible; }

// One hidden ancestor is enough to hide the node, whatever its own flag says.
bool Node::isVisibleInTree() const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (!node->visible_) return false;
    }
    return true;
}

void Node::setOpacity(std::uint8_t opacity) {
    realOpacity_ = opacity;
    updateCascadeOpacity();
}

// Multiplies the node's own opacity by what the parent passes down, with 255 as the neutral value:
// 200 under 128 gives 25600 / 255 = 100, rounded down. The node's own value is left alone, so the
// result can be worked out again at any time. The walk stops at a node that does not cascade,
// since nothing below it depends on this value.
void Node::updateDisplayedOpacity(std::uint8_t parentOpacity) {
    displayedOpacity_ = static_cast<std::uint8_t>(realOpacity_ * parentOpacity / 255);
    if (!cascadeOpacityEnabled_) return;
    for (Node* child : children_) child->updateDisplayedOpacity(displayedOpacity_);
}

void Node::setCascadeOpacityEnabled(bool enabled) {
    if (cascadeOpacityEnabled_ == enabled) return;
    cascadeOpacityEnabled_ = enabled;
    // Switching off gives the children their own values back.
    const std::uint8_t passed = enabled ? displayedOpacity_ : 255;
    // Goes straight to the children, because the flag affects what this node passes on and not its
    // own displayed opacity.
    for (Node* child : children_) child->updateDisplayedOpacity(passed);
}

// Recomputes from the parent's displayed value, which already includes the ancestors that cascade
// into it. A root, or a child of a node that does not cascade, uses 255 and so shows its own
// opacity.
void Node::updateCascadeOpacity() {
    const bool inherit = parent_ != nullptr && parent_->cascadeOpacityEnabled_;
    updateDisplayedOpacity(inherit ? parent_->displayedOpacity_ : 255);
}

void Node::setColor(const Color3B& color) {
    realColor_ = color;
    updateCascadeColor();
}

// The colour counterpart of updateDisplayedOpacity, worked out per channel with white as the
// neutral value. The product is formed as an int, so 255 * 255 does not overflow before the
// division.
void Node::updateDisplayedColor(const Color3B& parentColor) {
    displayedColor_ = Color3B(static_cast<std::uint8_t>(realColor_.r * parentColor.r / 255),
                              static_cast<std::uint8_t>(realColor_.g * parentColor.g / 255),
                              static_cast<std::uint8_t>(realColor_.b * parentColor.b / 255));
    if (!cascadeColorEnabled_) return;
    for (Node* child : children_) child->updateDisplayedColor(displayedColor_);
}

void Node::setCascadeColorEnabled(bool enabled) {
    if (cascadeColorEnabled_ == enabled) return;
    cascadeColorEnabled_ = enabled;
    const Color3B passed = enabled ? displayedColor_ : Color3B::WHITE;
    for (Node* child : children_) child->updateDisplayedColor(passed);
}

void Node::updateCascadeColor() {
    const bool inherit = parent_ != nullptr && parent_->cascadeColorEnabled_;
    updateDisplayedColor(inherit ? parent_->displayedColor_ : Color3B::WHITE);
}

// --- Order, identity -------------------------------------------------------------------------

void Node::stampArrival() { arrival_ = ++nextArrival; }

// Moves the node behind siblings of the same z even when z is unchanged, because it is taken out
// and inserted afresh. The parent's reference is untouched, since only the place in the list
// changes.
void Node::setLocalZOrder(int z) {
    Node* parent = parent_;
    if (parent == nullptr) {
        localZOrder_ = z;
        stampArrival();
        return;
    }
    auto& siblings = parent->children_;
    // Erasing the find result unchecked relies on a node with a parent being in that parent's
    // list; addChild and detachChild keep the two in step.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    parent->insertChild(this, z);
}

void Node::setGlobalZOrder(float z) {
    // The count moves only when the value crosses zero: 0 to 2 adds one, 2 to 5 changes nothing,
    // and 5 to 0 takes one away.
    if ((globalZOrder_ != 0) != (z != 0)) z != 0 ? ++nodesWithGlobalZOrder : --nodesWithGlobalZOrder;
    globalZOrder_ = z;
    ++drawOrderChanges;
}

bool Node::anyNodeHasGlobalZOrder() { return nodesWithGlobalZOrder > 0; }

unsigned long long Node::drawOrderRevision() { return drawOrderChanges; }

void Node::setTag(int tag) { tag_ = tag; }

void Node::setName(const std::string& name) { name_ = name; }

void Node::setUserObject(Ref* object) {
    // Retained before the old object is released, so that setting the same object again cannot
    // destroy it in between.
    if (object != nullptr) object->retain();
    if (userObject_ != nullptr) userObject_->release();
    userObject_ = object;
}

// --- Children --------------------------------------------------------------------------------

void Node::insertChild(Node* child, int localZOrder) {
    ++drawOrderChanges;
    child->localZOrder_ = localZOrder;
    child->stampArrival();
    // The new arrival is the latest, so the child goes after every sibling of the same z: at the
    // end at once when no sibling lies above it (the usual case, and cheap for long child lists).
    if (children_.empty() || children_.back()->localZOrder_ <= localZOrder) {
        children_.push_back(child);
        return;
    }
    // Finds the first sibling with a higher z. Adding z 0 to children with z 0, 0, 5 inserts at
    // index 2, after its equals and before the 5.
    auto position = std::find_if(children_.begin(), children_.end(),
                                 [&](const Node* sibling) { return sibling->localZOrder_ > localZOrder; });
    children_.insert(position, child);
}

// Keeps the z the child already holds. A null child is passed on so that the overload below
// reports it.
void Node::addChild(Node* child) { addChild(child, child != nullptr ? child->localZOrder_ : 0); }

// A null child, one that already has a parent, or the node itself is logged and refused with
// nothing changed; to move a child, remove it from its old parent first.
void Node::addChild(Node* child, int localZOrder) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (child == nullptr) {
        engine::log::error("Node::addChild: null child");
        return;
    }
    if (child->parent_ != nullptr) {
        engine::log::error("Node::addChild: the child already has a parent");
        return;
    }
    if (child == this) {
        engine::log::error("Node::addChild: a node cannot be its own child");
        return;
    }
    // The reference that the child list owns, given back in detachChild or the destructor.
    child->retain();
    child->parent_ = this;
    insertChild(child, localZOrder);
    if (cascadeOpacityEnabled_) child->updateCascadeOpacity();
    if (cascadeColorEnabled_) child->updateCascadeColor();
    // A child joining a running node has missed the entry walk, so it enters now. It gets the
    // second hook too if this node's transition has already finished; otherwise that hook arrives
    // with the parent's own.
    if (running_) {
        child->onEnter();
        if (enterTransitionFinished_) child->onEnterTransitionDidFinish();
    }
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    // A child that already has a parent is about to be refused, so its tag is left as it was.
    if (child != nullptr && child->parent_ == nullptr) child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child != nullptr && child->parent_ == nullptr) child->setName(name);
    addChild(child, localZOrder);
}

// Searches direct children only. With duplicate tags the first in child order wins, that is the
// lowest z and then the earliest arrival.
Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

void Node::detachChild(Node* child, bool cleanup) {
    // The exit hooks and the cleanup run while the child is still linked, so they can still reach
    // its parent and scene.
    if (running_) {
        child->onExitTransitionDidStart();
        child->onExit();
    }
    if (cleanup) child->cleanup();
    // The hooks may have removed the child already. Searched from the back, where a child given
    // up in reverse order of arrival is found and erased at once.
    auto position = std::find(children_.rbegin(), children_.rend(), child);
    if (position == children_.rend()) return;
    // A reverse iterator's base lies one element past the one it refers to, so it is advanced
    // first. For the last child, base() would be end(), while next(position).base() is the child
    // itself.
    children_.erase(std::next(position).base());
    ++drawOrderChanges;
    child->parent_ = nullptr;
    // Comes last, because this may be the final reference and destroy the child.
    child->release();
}

void Node::removeChild(Node* child, bool cleanup) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Only a direct child is removed; a null pointer or another node's child is ignored without a
    // message.
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    if (Node* child = getChildByTag(tag)) {
        removeChild(child, cleanup);
    } else {
        engine::log::warn("Node::removeChildByTag: no child with tag %d", tag);
    }
}

void Node::removeAllChildren() { removeAllChildrenWithCleanup(true); }

// Works on the live list until it is empty instead of on a copy, so children that an exit hook
// adds here are removed as well.
void Node::removeAllChildrenWithCleanup(bool cleanup) {
    ENGINE_ASSERT_MAIN_THREAD();
    while (!children_.empty()) detachChild(children_.front(), cleanup);
}

void Node::removeFromParent() { removeFromParentAndCleanup(true); }

void Node::removeFromParentAndCleanup(bool cleanup) {
    // The parent may hold the last reference, in which case this node is destroyed before the call
    // returns.
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::reorderChild(Node* child, int localZOrder) {
    if (child == nullptr || child->parent_ != this) return;
    child->setLocalZOrder(localZOrder);
}

Scene* Node::getScene() const {
    const Node* root = this;
    while (root->parent_ != nullptr) root = root->parent_;
    // Gives null when the topmost node is not a Scene, as in a subtree not yet attached to one.
    // Called on a scene itself, it returns that scene.
    return dynamic_cast<Scene*>(const_cast<Node*>(root));
}

// --- Entry and exit --------------------------------------------------------------------------

template <class Visit>
void Node::forEachChildSnapshot(Visit visit) {
    if (children_.empty()) return;
    // Entering and leaving walk every node of a subtree: a short child list is copied on the
    // stack rather than into a new vector.
    constexpr std::size_t kOnStack = 16;
    Node* onStack[kOnStack];
    std::vector<Node*> onHeap;
    Node** snapshot = onStack;
    const std::size_t count = children_.size();
    if (count <= kOnStack) {
        std::copy(children_.begin(), children_.end(), onStack);
    } else {
        onHeap = children_;
        snapshot = onHeap.data();
    }
    // Every child in the copy is retained before the first visit, since a hook may remove a
    // sibling that comes later and the copied pointer would then dangle.
    for (std::size_t i = 0; i < count; ++i) snapshot[i]->retain();
    for (std::size_t i = 0; i < count; ++i) {
        // Skips a child that an earlier hook removed or moved to another parent.
        if (snapshot[i]->parent_ == this) visit(snapshot[i]);
    }
    for (std::size_t i = 0; i < count; ++i) snapshot[i]->release();
}

// Children enter before this node's own timers, actions and listeners resume, and running_ is set
// last. The finished flag is cleared because a transition may still be under way;
// onEnterTransitionDidFinish sets it again.
void Node::onEnter() {
    enterTransitionFinished_ = false;
    forEachChildSnapshot([](Node* child) { child->onEnter(); });
    resume();
    running_ = true;
}

void Node::onEnterTransitionDidFinish() {
    enterTransitionFinished_ = true;
    forEachChildSnapshot([](Node* child) { child->onEnterTransitionDidFinish(); });
}

void Node::onExitTransitionDidStart() {
    forEachChildSnapshot([](Node* child) { child->onExitTransitionDidStart(); });
}

// Stops this node before its children, the reverse of onEnter. Timers and actions are paused here,
// not removed, so a node taken out without cleanup carries on with them when it enters again.
void Node::onExit() {
    pause();
    running_ = false;
    enterTransitionFinished_ = false;
    forEachChildSnapshot([](Node* child) { child->onExit(); });
}

// Removes the timers and actions of the whole subtree for good. Event listeners are not touched
// here; the destructor removes them.
void Node::cleanup() {
    stopAllActions();
    unscheduleAllCallbacks();
    forEachChildSnapshot([](Node* child) { child->cleanup(); });
}

void Node::pause() {
    getScheduler()->pauseTarget(this);
    getActionManager()->pauseTarget(this);
    getEventDispatcher()->pauseEventListenersForTarget(this);
}

void Node::resume() {
    getScheduler()->resumeTarget(this);
    getActionManager()->resumeTarget(this);
    getEventDispatcher()->resumeEventListenersForTarget(this);
}

// --- Timers ----------------------------------------------------------------------------------

void Node::scheduleUpdate(int priority) {
    // The lambda holds a plain pointer and no reference, so the timer does not keep the node
    // alive; the destructor unschedules it. On a node that is not running it starts paused, until
    // onEnter resumes it.
    getScheduler()->scheduleUpdate([this](float dt) { update(dt); }, this, priority, !running_);
}

void Node::unscheduleUpdate() { getScheduler()->unscheduleUpdate(this); }

void Node::update(float) {}

void Node::schedule(SEL_SCHEDULE selector) { schedule(selector, 0.0f, kRepeatForever, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval) { schedule(selector, interval, kRepeatForever, 0.0f); }

void Node::schedule(SEL_SCHEDULE selector, float interval, unsigned repeat, float delay) {
    getScheduler()->schedule(selector, this, interval, repeat, delay, !running_);
}

// With no repeats and a zero interval, the delay alone decides when the single call comes.
void Node::scheduleOnce(SEL_SCHEDULE selector, float delay) { schedule(selector, 0.0f, 0, delay); }

void Node::schedule(const std::function<void(float)>& callback, const std::string& key) {
    schedule(callback, 0.0f, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, const std::string& key) {
    schedule(callback, interval, kRepeatForever, 0.0f, key);
}

void Node::schedule(const std::function<void(float)>& callback, float interval, unsigned repeat, float delay,
                    const std::string& key) {
    getScheduler()->schedule(callback, this, interval, repeat, delay, !running_, key);
}

void Node::scheduleOnce(const std::function<void(float)>& callback, float delay, const std::string& key) {
    schedule(callback, 0.0f, 0, delay, key);
}

void Node::unschedule(SEL_SCHEDULE selector) { getScheduler()->unschedule(selector, this); }

void Node::unschedule(const std::string& key) { getScheduler()->unschedule(key, this); }

bool Node::isScheduled(SEL_SCHEDULE selector) const { return getScheduler()->isScheduled(selector, this); }

bool Node::isScheduled(const std::string& key) const { return getScheduler()->isScheduled(key, this); }

void Node::unscheduleAllCallbacks() { getScheduler()->unscheduleAllForTarget(this); }

// --- Actions ---------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) {
        engine::log::error("Node::runAction: null action");
        return nullptr;
    }
    // An action given to a node outside a running scene waits, paused, until the node enters.
    getActionManager()->addAction(action, this, !running_);
    return action;
}

void Node::stopAction(Action* action) {
    // The target check keeps a node from stopping an action that runs on another one.
    if (action != nullptr && action->getTarget() == this) getActionManager()->removeAction(action);
}

void Node::stopActionByTag(int tag) { getActionManager()->removeActionByTag(tag, this); }

void Node::stopAllActions() { getActionManager()->removeAllActionsFromTarget(this); }

Action* Node::getActionByTag(int tag) const { return getActionManager()->getActionByTag(tag, this); }

std::size_t Node::getNumberOfRunningActions() const {
    return getActionManager()->getNumberOfRunningActionsInTarget(this);
}

// This and the two getters below ask for the Director through getInstance, whereas the destructor
// uses getInstanceIfCreated and skips the managers when there is none.
Scheduler* Node::getScheduler() const { return Director::getInstance()->getScheduler(); }

ActionManager* Node::getActionManager() const { return Director::getInstance()->getActionManager(); }

EventDispatcher* Node::getEventDispatcher() const { return Director::getInstance()->getEventDispatcher(); }

// --- Geometry --------------------------------------------------------------------------------

AffineTransform Node::getNodeToParentTransform() const {
    const float radians = rotation_ * std::numbers::pi_v<float> / 180.0f;
    const float cosine = std::cos(radians);
    const float sine = std::sin(radians);
    // Clockwise rotation of the scaled point: (x, y) -> (x cos + y sin, -x sin + y cos).
    AffineTransform t;
    t.a = cosine * scaleX_;
    t.b = -sine * scaleX_;
    t.c = sine * scaleY_;
    t.d = cosine * scaleY_;
    // The translation is chosen so that the anchor lands on origin. A 100x50 node with a middle
    // anchor at (200, 100), turned by 90 degrees, gets tx = 200 - 25 = 175 and ty = 100 + 50 =
    // 150, which maps (50, 25) back to (200, 100).
    const Vec2 anchor = getAnchorPointInPoints();
    // Adding the anchor cancels its later subtraction, so at scale 1 without rotation the
    // lower-left corner sits at the position. Scaling and rotation still turn about the anchor.
    const Vec2 origin = ignoreAnchorPointForPosition_ ? position_ + anchor : position_;
    t.tx = origin.x - (t.a * anchor.x + t.c * anchor.y);
    t.ty = origin.y - (t.b * anchor.x + t.d * anchor.y);
    return t;
}

AffineTransform Node::getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform result = getNodeToParentTransform();
    for (const Node* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        // The ancestor's transform applies after what has been gathered so far, since the walk
        // goes from the node up to the root. Nothing is cached, so the cost grows with depth.
        result = ancestor->getNodeToParentTransform().after(result);
    }
    return result;
}

AffineTransform Node::getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const { return getWorldToNodeTransform().apply(worldPoint); }

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const { return getNodeToWorldTransform().apply(nodePoint); }

// Measured from the anchor instead of the lower-left corner: (60, 25) inside a 100x50 node with a
// middle anchor becomes (10, 0).
Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Vec2 Node::convertTouchToNodeSpace(const Touch* touch) const {
    // A null touch gives the zero point, which a caller cannot tell from a real touch there.
    if (touch == nullptr) return Vec2::ZERO;
    return convertToNodeSpace(touch->getLocation());
}

Vec2 Node::convertTouchToNodeSpaceAR(const Touch* touch) const {
    if (touch == nullptr) return Vec2::ZERO;
    return convertToNodeSpaceAR(touch->getLocation());
}

// The upright box, in the parent's space, around the four transformed corners; children do not
// count. The 100x50 node turned by 90 degrees about (200, 100) yields origin (175, 50) and size
// 50x100.
Rect Node::getBoundingBox() const {
    const AffineTransform t = getNodeToParentTransform();
    const Vec2 corners[] = {t.apply(Vec2(0, 0)), t.apply(Vec2(contentSize_.width, 0)),
                            t.apply(Vec2(0, contentSize_.height)),
                            t.apply(Vec2(contentSize_.width, contentSize_.height))};
    float minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Vec2& corner : corners) {
        minX = std::min(minX, corner.x);
        maxX = std::max(maxX, corner.x);
        minY = std::min(minY, corner.y);
        maxY = std::max(maxY, corner.y);
    }
    return Rect(minX, minY, maxX - minX, maxY - minY);
}

// --- Visit -----------------------------------------------------------------------------------

void Node::visit(const AffineTransform& parentToWorld, std::vector<Node*>& drawOrder) {
    // Stored before any child is visited, because visitChild hands it down as the child's parent
    // transform.
    visitedWorldTransform_ = parentToWorld.after(getNodeToParentTransform());
    const std::size_t count = children_.size();
    std::size_t i = 0;
    // Children with a negative z go before the node and the rest after it, so z values -1, 0, 2
    // come out as -1, the node, 0, 2. Stopping at the first z that is not negative works because
    // the list is sorted.
    for (; i < count && children_[i]->localZOrder_ < 0; ++i) visitChild(i, drawOrder);
    drawOrder.push_back(this);
    for (; i < count; ++i) visitChild(i, drawOrder);
}

void Node::visitChild(std::size_t index, std::vector<Node*>& drawOrder) {
    children_[index]->visit(visitedWorldTransform_, drawOrder);
}

}  // namespace engine
