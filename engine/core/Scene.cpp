/*
 * Makes a tree's root node, taking the window size once, in init.
 */
#include "engine/core/Scene.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {

Scene* Scene::create() { return engine::create<Scene>(); }

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    // Still the pivot for scale and rotation, though position ignores it.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
