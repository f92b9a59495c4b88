/*
 * Drives the engine frame by frame and owns the scene stack, whose back is the running scene.
 * mainLoop() runs queued work, events, scheduled callbacks and actions, then applies at most one
 * requested scene change, collects the draw order and drains the autorelease pool. Requests are
 * only recorded in pending_, with a reference, so the stack does not change under callbacks;
 * applySceneChanges() carries them out, or holds them while a TransitionFade is on top. The
 * remaining methods convert between view and design coordinates, using stored sizes when there is
 * no view.
 */
#include "engine/core/Director.h"

#include <algorithm>
#include <utility>

#include "engine/actions/ActionManager.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/EngineLog.h"
#include "engine/base/MainThread.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/ui/TextureCache.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/TransitionFade.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileLookupScope.h"

namespace engine {

Director* Director::instance_ = nullptr;

Director* Director::getInstance() {
    if (instance_ == nullptr) {
        instance_ = new Director();
        SingletonRegistry::add("Director", &Director::destroyInstance);
    }
    return instance_;
}

Director* Director::getInstanceIfCreated() { return instance_; }

void Director::destroyInstance() {
    if (instance_ == nullptr) return;
    SingletonRegistry::remove("Director");
    // instance_ is cleared at the end of the destructor, not here, so getInstance() called during
    // the teardown still finds this object instead of creating a second one.
    instance_->release();
}

Director::Director()
    : scheduler_(new Scheduler()), actionManager_(new ActionManager()), eventDispatcher_(new EventDispatcher()) {}

Director::~Director() {
    // The scenes go first, while the services they unregister from still exist. No hooks run:
    // a reset is not a scene change.
    clearPending(pending_);
    std::vector<Scene*> stack;
    // Emptying the member first makes getRunningScene() return null to any code that runs while
    // the scenes are released, top scene first.
    stack.swap(sceneStack_);
    for (auto scene = stack.rbegin(); scene != stack.rend(); ++scene) (*scene)->release();
    // The exchange clears the member before the release, so nothing reached from the release can
    // see a dying node through it.
    if (notificationNode_ != nullptr) std::exchange(notificationNode_, nullptr)->release();
    if (view_ != nullptr) std::exchange(view_, nullptr)->release();
    drawOrder_.clear();
    // Objects waiting in the pool are released now, while the scheduler, action manager and event
    // dispatcher are still there for their destructors.
    AutoreleasePool::current().drain();

    actionManager_->removeAllActions();
    scheduler_->unscheduleAll();
    std::exchange(actionManager_, nullptr)->release();
    std::exchange(eventDispatcher_, nullptr)->release();
    std::exchange(scheduler_, nullptr)->release();
    instance_ = nullptr;
}

TextureCache* Director::getTextureCache() const { return TextureCache::getInstance(); }

// --- Frames ----------------------------------------------------------------------------------

void Director::mainLoop(float dt) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (!animating_) return;
    // The first frame after startAnimation() takes no time, so a long pause does not reach timers
    // and actions as one large step.
    if (nextDeltaTimeZero_) {
        dt = 0;
        nextDeltaTimeZero_ = false;
    }
    if (dt < 0) dt = 0;

    deltaTime_ = dt;
    ++totalFrames_;
    scheduler_->beginFrame();
    frameClock_ += dt;
    clock::advanceFrameTime(dt);

    MainThreadQueue::getInstance().runPending();
    eventDispatcher_->dispatchQueuedEvents();
    scheduler_->update(dt);
    actionManager_->update(dt);
    // Requests made by the callbacks above take effect in this same frame, and visitTree() then
    // sees the new scene.
    applySceneChanges();
    visitTree();
    AutoreleasePool::current().drain();
}

void Director::startAnimation() {
    animating_ = true;
    nextDeltaTimeZero_ = true;
}

void Director::stopAnimation() { animating_ = false; }

// --- Scene changes ---------------------------------------------------------------------------

Scene* Director::getRunningScene() const { return sceneStack_.empty() ? nullptr : sceneStack_.back(); }

void Director::runWithScene(Scene* scene) { request(ChangeKind::RUN, scene); }

void Director::replaceScene(Scene* scene) { request(ChangeKind::REPLACE, scene); }

void Director::pushScene(Scene* scene) { request(ChangeKind::PUSH, scene); }

void Director::popScene() { request(ChangeKind::POP, nullptr); }

void Director::request(ChangeKind kind, Scene* scene) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (kind != ChangeKind::POP && scene == nullptr) {
        engine::log::error("Director: a scene change needs a scene");
        return;
    }
    // Refused here, a request that would be ignored leaves an earlier one of the frame standing.
    if (wouldBeIgnored(kind, scene)) return;
    if (scene != nullptr) scene->retain();
    // The new scene is retained before the old request is dropped: if both name the same scene,
    // that request may hold its last reference.
    clearPending(pending_);
    pending_ = SceneChange{kind, scene};
}

void Director::clearPending(SceneChange& change) {
    if (change.scene != nullptr) change.scene->release();
    change = SceneChange{};
}

// During a fade the stack's top is the transition itself; this gives the scene that will be
// running once it ends.
Scene* Director::settledTop() const {
    Scene* top = getRunningScene();
    if (auto* transition = dynamic_cast<TransitionFade*>(top)) return transition->getInScene();
    return top;
}

// Also logs the warning when it refuses. An empty stack accepts everything but a pop, and a pop
// needs a depth of at least 2 so that a scene remains to return to.
bool Director::wouldBeIgnored(ChangeKind kind, const Scene* scene) const {
    if (kind == ChangeKind::POP) {
        if (sceneStack_.size() > 1) return false;
        engine::log::warn("Director::popScene: the scene stack has depth %zu; ignored", sceneStack_.size());
        return true;
    }
    if (sceneStack_.empty()) return false;
    switch (kind) {
        case ChangeKind::RUN:
            engine::log::warn("Director::runWithScene: a scene is already running; ignored");
            return true;
        case ChangeKind::REPLACE:
            // While a fade from A to B runs, both the fade and B are refused here, but going back
            // to A is accepted.
            if (scene != getRunningScene() && scene != settledTop()) return false;
            engine::log::warn("Director::replaceScene: the scene is already running; ignored");
            return true;
        case ChangeKind::PUSH:
            // The scene a fade brings in is not on the stack yet, so searching the stack alone
            // would miss it.
            if (scene != settledTop() && std::find(sceneStack_.begin(), sceneStack_.end(), scene) == sceneStack_.end()) {
                return false;
            }
            engine::log::warn("Director::pushScene: the scene is already on the stack; ignored");
            return true;
        case ChangeKind::POP:
        case ChangeKind::NONE:
            break;
    }
    return false;
}

bool Director::transitionRunning() const {
    const auto* transition = dynamic_cast<const TransitionFade*>(getRunningScene());
    return transition != nullptr;
}

void Director::applySceneChanges() {
    // Requests made from here on (by the hooks below) wait for the next frame.
    SceneChange held = pending_;
    // The request's reference moves to held along with the struct, so every path below must either
    // put it back in pending_ or clear it.
    pending_ = SceneChange{};

    // A finished fade leaves the stack first, so that a request held behind it can be applied in
    // this same frame.
    if (auto* transition = dynamic_cast<TransitionFade*>(getRunningScene()); transition && transition->isFinished()) {
        finishTransition();
    }

    if (held.kind == ChangeKind::NONE) return;
    if (transitionRunning()) {
        // Held until the fade finishes, unless a newer request came in meanwhile.
        if (pending_.kind == ChangeKind::NONE) {
            pending_ = held;
        } else {
            clearPending(held);
        }
        return;
    }
    // Entering a screen's nodes names the same files over and over, as its layout read did.
    FileLookupScope lookups;
    apply(held);
    // A scene that was applied now has the stack's own reference; one that was ignored may be
    // deleted here.
    clearPending(held);
}

void Director::finishTransition() {
    auto* transition = static_cast<TransitionFade*>(sceneStack_.back());
    Scene* incoming = transition->getInScene();
    // This becomes the stack's reference, taken before the transition is finished and released.
    incoming->retain();
    transition->finish();
    // The incoming scene takes the transition's place on the stack.
    sceneStack_.back() = incoming;
    // The transition is already off the stack, so its exit hooks see the incoming scene as the
    // running one. The release gives up the reference the stack had on it.
    transition->onExit();
    transition->cleanup();
    transition->release();
}

void Director::apply(SceneChange change) {
    // Checked again: a request held through a fade meets the stack the fade has left.
    if (wouldBeIgnored(change.kind, change.scene)) return;
    // With nothing to replace or cover, run, replace and push all come to the same thing.
    if (sceneStack_.empty()) {
        applyRun(change.scene);
        return;
    }
    switch (change.kind) {
        case ChangeKind::REPLACE:
            applyReplace(change.scene);
            break;
        case ChangeKind::PUSH:
            applyPush(change.scene);
            break;
        case ChangeKind::POP:
            applyPop();
            break;
        case ChangeKind::RUN:
        case ChangeKind::NONE:
            break;
    }
}

void Director::enterScene(Scene* scene) {
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) {
        // The fade's own onEnter gives the scenes their start hooks; the end ones come later.
        transition->onEnter();
        return;
    }
    scene->onEnter();
    // Without a fade there is nothing to wait for, so both entry hooks run back to back.
    scene->onEnterTransitionDidFinish();
}

// cleanup is true for a scene leaving the stack for good and false for one that is only covered
// and will be entered again.
void Director::exitScene(Scene* scene, bool cleanup) {
    scene->onExitTransitionDidStart();
    scene->onExit();
    if (cleanup) scene->cleanup();
}

void Director::applyRun(Scene* scene) {
    // The first scene may itself be a fade; it then starts with no outgoing scene.
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) transition->start(nullptr, true);
    scene->retain();
    sceneStack_.push_back(scene);
    enterScene(scene);
}

void Director::applyReplace(Scene* scene) {
    Scene* outgoing = sceneStack_.back();
    scene->retain();
    // The stack changes before any hook runs, so the outgoing scene's exit hooks already get the
    // new scene from getRunningScene().
    sceneStack_.back() = scene;
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) {
        transition->start(outgoing, true);
        outgoing->release();  // the fade holds it until its end
        enterScene(scene);
        return;
    }
    exitScene(outgoing, true);
    outgoing->release();
    enterScene(scene);
}

void Director::applyPush(Scene* scene) {
    Scene* covered = sceneStack_.back();
    scene->retain();
    sceneStack_.push_back(scene);
    if (auto* transition = dynamic_cast<TransitionFade*>(scene)) {
        // The covered scene keeps its place and its reference on the stack; the false, unlike the
        // true in applyReplace(), goes with a scene that stays.
        transition->start(covered, false);
        enterScene(scene);
        return;
    }
    exitScene(covered, false);
    enterScene(scene);
}

// The leaving scene is popped before its exit hooks but released only after them, as the stack's
// reference may be the last. The scene below then gets its entry hooks again.
void Director::applyPop() {
    Scene* leaving = sceneStack_.back();
    sceneStack_.pop_back();
    exitScene(leaving, true);
    leaving->release();
    enterScene(sceneStack_.back());
}

void Director::setNotificationNode(Node* node) {
    // Retaining first keeps the node alive when the same one is set again.
    if (node != nullptr) node->retain();
    if (notificationNode_ != nullptr) notificationNode_->release();
    notificationNode_ = node;
}

void Director::visitTree() {
    drawOrder_.clear();
    if (Scene* running = getRunningScene()) running->visit(AffineTransform::IDENTITY, drawOrder_);
    // Visited after the scene, so at equal global z it comes later in the draw order.
    if (notificationNode_ != nullptr) notificationNode_->visit(AffineTransform::IDENTITY, drawOrder_);
    const auto byGlobalZ = [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); };
    // Almost every tree uses no global z at all: keep the frame linear then.
    if (Node::anyNodeHasGlobalZOrder() && !std::is_sorted(drawOrder_.begin(), drawOrder_.end(), byGlobalZ)) {
        // The sort must be stable: nodes with equal global z keep their tree order. For A, B, C
        // with z 0, 1, 0 the result is A, C, B.
        std::stable_sort(drawOrder_.begin(), drawOrder_.end(), byGlobalZ);
    }
}

// --- View and resolution ---------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view != nullptr) view->retain();
    if (view_ != nullptr) view_->release();
    view_ = view;
}

Size Director::getFrameSize() const { return view_ != nullptr ? view_->getFrameSize() : defaultFrameSize_; }

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy) {
    if (view_ != nullptr) {
        view_->setDesignResolutionSize(width, height, policy);
        return;
    }
    // Sizes that are not positive are refused here because showAllScale() divides by them; with a
    // view set, the values go to the view as they are.
    if (width <= 0 || height <= 0) {
        engine::log::warn("Director: design size %gx%g ignored", width, height);
        return;
    }
    designSizeWithoutView_ = Size(width, height);
    designSizeWithoutViewSet_ = true;
}

// The view's size comes first, then one set without a view, then the default frame size, which
// makes design and frame equal.
Size Director::getDesignResolutionSize() const {
    if (view_ != nullptr) return view_->getDesignResolutionSize();
    return designSizeWithoutViewSet_ ? designSizeWithoutView_ : defaultFrameSize_;
}

Size Director::getWinSize() const { return getDesignResolutionSize(); }

Size Director::getWinSizeInPixels() const { return getWinSize() * contentScaleFactor_; }

Size Director::getVisibleSize() const { return getWinSize(); }

Vec2 Director::getVisibleOrigin() const { return Vec2::ZERO; }

void Director::setContentScaleFactor(float factor) {
    if (factor <= 0) {
        engine::log::warn("Director: content scale factor %g ignored", factor);
        return;
    }
    contentScaleFactor_ = factor;
}

float Director::showAllScale() const {
    const Size frame = getFrameSize();
    const Size design = getDesignResolutionSize();
    // The smaller ratio lets the whole design fit. A 1000 x 500 frame with a 400 x 400 design
    // gives min(2.5, 1.25) = 1.25.
    return std::min(frame.width / design.width, frame.height / design.height);
}

Vec2 Director::showAllOffset() const {
    const Size frame = getFrameSize();
    const Size design = getDesignResolutionSize();
    const float scale = showAllScale();
    // The space left over is split evenly between both sides: in that example, (1000 - 500) / 2 =
    // 250 across and 0 down.
    return Vec2((frame.width - design.width * scale) / 2, (frame.height - design.height * scale) / 2);
}

// Removes the margin and the scale, then flips y, since view points count down from the top and
// design points up from the bottom. With the sizes above, (250, 0) becomes (0, 400).
Vec2 Director::convertToGL(const Vec2& viewPoint) const {
    const float scale = showAllScale();
    const Vec2 offset = showAllOffset();
    const Size design = getDesignResolutionSize();
    return Vec2((viewPoint.x - offset.x) / scale, design.height - (viewPoint.y - offset.y) / scale);
}

// The inverse of convertToGL(), with its steps in reverse: y is flipped before scaling and the
// margin is added last, so (0, 400) returns to (250, 0).
Vec2 Director::convertToUI(const Vec2& glPoint) const {
    const float scale = showAllScale();
    const Vec2 offset = showAllOffset();
    const Size design = getDesignResolutionSize();
    return Vec2(glPoint.x * scale + offset.x, (design.height - glPoint.y) * scale + offset.y);
}

}  // namespace engine
