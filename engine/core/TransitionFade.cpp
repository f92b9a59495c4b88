/*
 * Runs a timed scene change: start() supplies the outgoing scene, onEnter() notes the clock and
 * schedules a tick, and the tick raises finished_ once the duration has passed. The closing hooks
 * run in finish(), a separate call, so the tick itself tears down no scene. start() has to precede
 * onEnter(), or the outgoing scene misses its onExitTransitionDidStart().
 */
#include "engine/core/TransitionFade.h"

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Scheduler.h"

namespace engine {
namespace {

const char* const kTickKey = "TransitionFade.tick";
// Absorbs rounding in the clock difference: with a duration of 0.5, an elapsed 0.4999995 already
// counts as passed.
constexpr double kDueTolerance = 1e-6;

}  // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color) {
    return engine::create<TransitionFade>(duration, scene, color);
}

TransitionFade::TransitionFade() = default;

TransitionFade::~TransitionFade() {
    if (inScene_ != nullptr) inScene_->release();
    if (outScene_ != nullptr) outScene_->release();
}

bool TransitionFade::init(float duration, Scene* scene, const Color3B& color) {
    if (scene == nullptr) {
        engine::log::error("TransitionFade: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    // NaN fails the comparison as well and becomes 0, which the first tick treats as passed.
    duration_ = duration > 0 ? duration : 0;
    fadeColor_ = color;
    scene->retain();
    inScene_ = scene;
    return true;
}

void TransitionFade::start(Scene* outScene, bool cleanupOutScene) {
    // Retained before the old one is released, so passing the same scene again cannot destroy it
    // in between.
    if (outScene != nullptr) outScene->retain();
    if (outScene_ != nullptr) outScene_->release();
    outScene_ = outScene;
    cleanupOutScene_ = cleanupOutScene;
}

void TransitionFade::onEnter() {
    Scene::onEnter();
    Director::getInstance()->getEventDispatcher()->setEnabled(false);
    // Counted on the frame clock from this scene-change step, so the fade's length does not
    // depend on which update first calls the tick.
    startedAt_ = Director::getInstance()->getFrameClock();
    finished_ = false;
    // The callback holds a bare this, so onExit() and cleanup() also unschedule it in case the
    // fade stops before it is due.
    getScheduler()->schedule([this](float) { tick(); }, this, 0.0f, kRepeatForever, 0.0f, false, kTickKey);
    if (outScene_ != nullptr) outScene_->onExitTransitionDidStart();
    inScene_->onEnter();
}

void TransitionFade::tick() {
    const double elapsed = Director::getInstance()->getFrameClock() - startedAt_;
    if (elapsed + kDueTolerance < duration_) return;
    finished_ = true;
    getScheduler()->unschedule(kTickKey, this);
}

void TransitionFade::finish() {
    // Input comes back before the end hooks, so a screen that blocks it on arrival keeps it blocked.
    Director::getInstance()->getEventDispatcher()->setEnabled(true);
    if (outScene_ != nullptr) {
        Scene* leaving = outScene_;
        // Cleared before the hooks, so getOutScene() and visit() no longer reach the leaving scene
        // while they run; the local holds its reference until release().
        outScene_ = nullptr;
        leaving->onExit();
        if (cleanupOutScene_) leaving->cleanup();
        leaving->release();
    }
    inScene_->onEnterTransitionDidFinish();
}

void TransitionFade::onExit() {
    getScheduler()->unschedule(kTickKey, this);
    Scene::onExit();
}

void TransitionFade::cleanup() {
    getScheduler()->unschedule(kTickKey, this);
    Scene::cleanup();
}

void TransitionFade::visit(const AffineTransform& parentToWorld, std::vector<Node*>& drawOrder) {
    Scene::visit(parentToWorld, drawOrder);
    if (outScene_ != nullptr) outScene_->visit(parentToWorld, drawOrder);
    inScene_->visit(parentToWorld, drawOrder);
}

}  // namespace engine
