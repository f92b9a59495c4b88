#pragma once

#include "engine/base/Color.h"
#include "engine/core/Scene.h"

namespace engine {

// A scene change that fades through a colour over a duration of frame time. While it runs it
// is the Director's running scene and holds the incoming and outgoing scenes. Without an
// outgoing scene (at launch) it fades in from the colour.
//
// Started by the Director in a frame's scene-change step: the outgoing scene gets
// onExitTransitionDidStart, then the incoming one onEnter, and input is switched off. It
// finishes in the first scheduler update at which the duration has passed; in that frame's
// scene-change step input is switched on again, then the outgoing scene gets onExit (and
// cleanup when it leaves the stack) and the incoming one onEnterTransitionDidFinish.
class TransitionFade : public Scene {
public:
    static TransitionFade* create(float duration, Scene* scene, const Color3B& color = Color3B::BLACK);

    TransitionFade();
    ~TransitionFade() override;
    bool init(float duration, Scene* scene, const Color3B& color);

    Scene* getInScene() const { return inScene_; }
    // Null until the Director starts the fade, and for a fade at launch.
    Scene* getOutScene() const { return outScene_; }
    float getDuration() const { return duration_; }
    const Color3B& getFadeColor() const { return fadeColor_; }
    // True from the scheduler update at which the duration has passed.
    bool isFinished() const { return finished_; }

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void visit(const AffineTransform& parentToWorld, std::vector<Node*>& drawOrder) override;

    // Called by the Director only.
    void start(Scene* outScene, bool cleanupOutScene);
    void finish();

private:
    void tick();

    Scene* inScene_ = nullptr;
    Scene* outScene_ = nullptr;
    float duration_ = 0;
    double startedAt_ = 0;  // on the Director's frame clock
    Color3B fadeColor_ = Color3B::BLACK;
    bool cleanupOutScene_ = true;
    bool finished_ = false;
};

}  // namespace engine
