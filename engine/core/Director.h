#pragma once

#include <cstdint>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/GLView.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class Node;
class Scene;
class Scheduler;
class TextureCache;

// Runs the frames and owns the scene stack, the notification node, the scheduler, the action
// manager and the event dispatcher. Main thread only.
//
// One frame, mainLoop(dt):
//   1. the frame clock advances by dt (and the test wall clock with it);
//   2. main-queue closures posted before the step began run;
//   3. queued input is delivered (dropped while input is switched off);
//   4. the scheduler updates, then the action manager;
//   5. a finishing transition completes, then the pending scene change is applied;
//   6. the running scene (both scenes of a transition), then the notification node, are visited;
//   7. the autorelease pool drains.
// Scene changes requested during steps 1-4 take effect in that frame's step 5; those requested
// in step 5 or later wait for the next frame, and so do those made while a transition runs
// (until the step 5 in which it finishes). The last request wins; a request that would be
// ignored (a run while a scene runs, a replace by the scene already running, a push of a scene
// already on the stack, a pop at depth 1) is refused when it is made, with an engine warning,
// and leaves an earlier request standing.
class Director : public Ref {
public:
    static constexpr float kDefaultFrameWidth = 640;
    static constexpr float kDefaultFrameHeight = 1136;

    static Director* getInstance();
    static void destroyInstance();
    // The instance if it exists, without creating one.
    static Director* getInstanceIfCreated();

    Scheduler* getScheduler() const { return scheduler_; }
    ActionManager* getActionManager() const { return actionManager_; }
    EventDispatcher* getEventDispatcher() const { return eventDispatcher_; }
    TextureCache* getTextureCache() const;

    // --- Frames ------------------------------------------------------------------------------
    // Returns at once while the animation is stopped.
    void mainLoop(float dt);
    float getDeltaTime() const { return deltaTime_; }
    std::uint64_t getTotalFrames() const { return totalFrames_; }
    // The frame clock: the sum of every frame's dt so far.
    double getFrameClock() const { return frameClock_; }
    // The first frame after startAnimation runs with dt = 0.
    void startAnimation();
    void stopAnimation();
    bool isAnimating() const { return animating_; }
    // Stored only: the frame clock of the host decides.
    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // --- Scenes ------------------------------------------------------------------------------
    void runWithScene(Scene* scene);
    // With no scene running these act as runWithScene. While a fade runs, both the fade and the
    // scene it brings in count as running.
    void replaceScene(Scene* scene);
    void pushScene(Scene* scene);
    // Ignored, with an engine log line, at a stack depth of 1.
    void popScene();
    // The top of the stack; a TransitionFade while a fade runs.
    Scene* getRunningScene() const;
    std::size_t getSceneStackDepth() const { return sceneStack_.size(); }

    // Retained and kept across scene changes; visited and dispatched above every scene. The
    // Director never enters or exits it: the game does.
    void setNotificationNode(Node* node);
    Node* getNotificationNode() const { return notificationNode_; }

    // The nodes in draw order as of the last visit (step 6). Valid until the tree changes.
    const std::vector<Node*>& getDrawOrder() const { return drawOrder_; }

    // --- View and resolution ---------------------------------------------------------------
    // Retained; null until set.
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const { return view_; }
    // The frame size used while no view is set, and by views created afterwards.
    void setDefaultFrameSize(const Size& size) { defaultFrameSize_ = size; }
    const Size& getDefaultFrameSize() const { return defaultFrameSize_; }
    Size getFrameSize() const;
    // Forwarded to the view; kept by the Director while none is set.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    // Window size = visible size = design size; the visible origin is (0, 0).
    Size getWinSize() const;
    Size getWinSizeInPixels() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;
    void setContentScaleFactor(float factor);
    float getContentScaleFactor() const { return contentScaleFactor_; }

    // Frame pixels (y down) <-> world points (y up), through the show-all scale and offset.
    Vec2 convertToGL(const Vec2& viewPoint) const;
    Vec2 convertToUI(const Vec2& glPoint) const;

private:
    enum class ChangeKind { NONE, RUN, REPLACE, PUSH, POP };
    struct SceneChange {
        ChangeKind kind = ChangeKind::NONE;
        Scene* scene = nullptr;  // retained while pending
    };

    Director();
    ~Director() override;

    void request(ChangeKind kind, Scene* scene);
    // The top of the stack once a running fade has finished: its incoming scene.
    Scene* settledTop() const;
    // Logs why when it would.
    bool wouldBeIgnored(ChangeKind kind, const Scene* scene) const;
    void clearPending(SceneChange& change);
    void applySceneChanges();
    void finishTransition();
    void apply(SceneChange change);
    void applyRun(Scene* scene);
    void applyReplace(Scene* scene);
    void applyPush(Scene* scene);
    void applyPop();
    void enterScene(Scene* scene);
    void exitScene(Scene* scene, bool cleanup);
    bool transitionRunning() const;
    void visitTree();
    float showAllScale() const;
    Vec2 showAllOffset() const;

    static Director* instance_;

    Scheduler* scheduler_ = nullptr;
    ActionManager* actionManager_ = nullptr;
    EventDispatcher* eventDispatcher_ = nullptr;

    std::vector<Scene*> sceneStack_;  // retained
    SceneChange pending_;
    Node* notificationNode_ = nullptr;
    std::vector<Node*> drawOrder_;

    GLView* view_ = nullptr;
    Size defaultFrameSize_{kDefaultFrameWidth, kDefaultFrameHeight};
    Size designSizeWithoutView_;
    bool designSizeWithoutViewSet_ = false;
    float contentScaleFactor_ = 1;

    float deltaTime_ = 0;
    std::uint64_t totalFrames_ = 0;
    double frameClock_ = 0;
    bool animating_ = true;
    bool nextDeltaTimeZero_ = false;
    double animationInterval_ = 1.0 / 60;
    bool displayStats_ = false;
};

}  // namespace engine
