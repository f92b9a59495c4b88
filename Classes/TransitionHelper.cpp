/*
 * Guards scene changes with one record, the last requester and the scene it asked for. Both
 * transition calls go through accept, which writes the record or refuses; sceneDidEnter clears it
 * when that scene reports in. An accepted request from another object overwrites the record.
 */
#include "Classes/TransitionHelper.h"

#include "Classes/QVLogger.h"
#include "engine/base/SingletonRegistry.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"

TransitionHelper* TransitionHelper::instance_ = nullptr;

TransitionHelper* TransitionHelper::getInstance() {
    if (instance_ == nullptr) {
        instance_ = new TransitionHelper();
        engine::SingletonRegistry::add("TransitionHelper", &TransitionHelper::destroyInstance);
    }
    return instance_;
}

void TransitionHelper::destroyInstance() {
    if (instance_ == nullptr) return;
    delete instance_;
    instance_ = nullptr;
    engine::SingletonRegistry::remove("TransitionHelper");
}

bool TransitionHelper::isTransitioning(const void* requester) const {
    // A null requester is not held back, even before any request.
    return lastRequester_ != nullptr && requester == lastRequester_;
}

void TransitionHelper::transitionToScene(const void* requester, engine::Scene* scene) {
    if (!accept(requester, scene)) return;
    engine::Director::getInstance()->replaceScene(scene);
}

void TransitionHelper::transitionToSceneWithFade(const void* requester, engine::Scene* scene, float duration) {
    if (!accept(requester, scene)) return;
    // The record holds `scene` itself, not the fade around it, because `scene` is what must be
    // reported to sceneDidEnter.
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(duration, scene));
}

void TransitionHelper::sceneDidEnter(const engine::Scene* scene) {
    // Another scene's entry leaves the record alone.
    if (scene == nullptr || scene != carriedScene_) return;
    lastRequester_ = nullptr;
    carriedScene_ = nullptr;
}

bool TransitionHelper::accept(const void* requester, const engine::Scene* scene) {
    if (isTransitioning(requester)) {
        QVLogger::log(QVLogger::Debug, "%s:%d 🔴:A TRANSITION IS ALREADY UNDERWAY", __PRETTY_FUNCTION__, __LINE__);
        return false;
    }
    lastRequester_ = requester;
    carriedScene_ = scene;
    return true;
}
