/*
 * Builds a scene that listens for key releases and gives the back key to the newest handler on its
 * stack. The listener is attached once in init, while handlers come and go with the screens that
 * push them. Each entry into the scene is also reported to TransitionHelper.
 */
#include "Classes/QVScene.h"

#include <new>

#include "Classes/TransitionHelper.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"

QVScene* QVScene::create() {
    auto* scene = new (std::nothrow) QVScene();
    if (scene == nullptr) return nullptr;
    if (!scene->init()) {
        // Not yet autoreleased at this point, so a scene that fails to initialise is deleted
        // directly.
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool QVScene::init() {
    if (!engine::Scene::init()) return false;
    auto* listener = engine::EventListenerKeyboard::create();
    if (listener == nullptr) return false;
    listener->onKeyReleased = [this](engine::KeyCode code, engine::Event* event) { onKeyReleased(code, event); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

void QVScene::onEnter() {
    engine::Scene::onEnter();
    TransitionHelper::getInstance()->sceneDidEnter(this);
}

void QVScene::pushBackKeyListener(const kiv::BackKeyListener& listener, const void* owner) {
    backKeyListeners.push_back(Entry{listener, owner});
}

void QVScene::popBackKeyListener() {
    if (!backKeyListeners.empty()) backKeyListeners.pop_back();
}

void QVScene::popBackKeyListener(const void* owner) {
    // Searches from the top down: with owners A, B, A, popping A leaves A, B.
    for (auto entry = backKeyListeners.rbegin(); entry != backKeyListeners.rend(); ++entry) {
        if (entry->owner == owner) {
            // erase needs a forward iterator, and base() points one element past the reverse one,
            // hence the step with next.
            backKeyListeners.erase(std::next(entry).base());
            return;
        }
    }
}

void QVScene::onKeyReleased(engine::KeyCode code, engine::Event*) {
    if (code != engine::KeyCode::BACK || backKeyListeners.empty()) return;
    // A copy: the handler may push or pop entries of this stack.
    const kiv::BackKeyListener top = backKeyListeners.back().listener;
    // An empty handler swallows the key; the entries below it are not tried.
    if (top) top();
}
