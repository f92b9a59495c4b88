#pragma once

namespace engine {
class Scene;
}

// Carries out scene changes on behalf of a requesting object and drops a second change asked
// for by the same object while its first is still on its way: from the request until the scene
// it carried has entered. Identities are compared as whole addresses. Main thread only.
class TransitionHelper {
public:
    static TransitionHelper* getInstance();
    static void destroyInstance();

    // True while a change that `requester` asked for has not yet entered its scene.
    bool isTransitioning(const void* requester) const;
    // Replaces the running scene with `scene` at once, unless `requester` is transitioning: then
    // the change is dropped with a log line and the scene goes with the autorelease pool.
    void transitionToScene(const void* requester, engine::Scene* scene);
    // The same, fading through black over `duration` seconds.
    void transitionToSceneWithFade(const void* requester, engine::Scene* scene, float duration);

    // Told by the game's scenes when they enter; the requester of that scene is forgotten.
    void sceneDidEnter(const engine::Scene* scene);

private:
    TransitionHelper() = default;
    // False, with the log line, when the request is dropped.
    bool accept(const void* requester, const engine::Scene* scene);

    static TransitionHelper* instance_;

    const void* lastRequester_ = nullptr;
    const engine::Scene* carriedScene_ = nullptr;  // identity only; never dereferenced
};
