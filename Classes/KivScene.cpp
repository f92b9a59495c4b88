/*
 * Builds scenes from layouts or ready nodes and makes them the running scene, directly, with a
 * fade or through TransitionHelper. When no scene can be created, no switch is requested and the
 * current scene stays. The two functions that load a layout by name also purge unused cache
 * entries afterwards.
 */
#include "Classes/KivScene.h"

#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/TransitionHelper.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/TransitionFade.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/platform/Application.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/TextureCache.h"

namespace kiv {
namespace {

QVScene* sceneWithLayout(const std::string& layoutName) { return sceneHolding(createNodeFromCCB(layoutName), layoutName); }

// Sprite frames hold on to their textures, so they go first; in the other order the textures of
// the dropped frames would still count as used.
void purgeUnusedCaches() {
    engine::SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    engine::TextureCache::getInstance()->removeUnusedTextures();
}

}  // namespace

QVScene* sceneHolding(engine::Node* node, const std::string& layoutName) {
    QVScene* scene = QVScene::create();
    if (scene == nullptr) return nullptr;
    if (node != nullptr) {
        scene->addChild(node);
    } else {
        // A missing node does not stop the switch: the scene is returned without content and only
        // carries the layout name.
        scene->setLayoutName(layoutName);
    }
    return scene;
}

engine::Node* createNodeFromCCB(const std::string& layoutName, engine::Ref* owner) {
    engine::LayoutReader reader(engine::LoaderLibrary::getShared());
    return reader.readFile(layoutName, owner);
}

engine::Node* createNodeFromCCB(const std::string& layoutName) { return createNodeFromCCB(layoutName, nullptr); }

void transitionTo(const std::string& layoutName) {
    QVLogger::screen(layoutName);
    if (QVScene* scene = sceneWithLayout(layoutName)) engine::Director::getInstance()->replaceScene(scene);
    // Runs after the new layout is loaded, so cached images it uses are not dropped just before
    // they are needed, and runs even when no scene was made.
    purgeUnusedCaches();
}

void transitionTo(engine::Node* node, const std::string& layoutName) {
    if (QVScene* scene = sceneHolding(node, layoutName)) engine::Director::getInstance()->replaceScene(scene);
}

void transitionTo(engine::Node* node) {
    QVScene* scene = QVScene::create();
    if (scene == nullptr) return;
    // A null node still leads to a switch, to a scene with no content and no layout name.
    if (node != nullptr) scene->addChild(node);
    engine::Director::getInstance()->replaceScene(scene);
}

bool transitionWithFade(engine::Node* node, float seconds) {
    // Unlike the functions above, a null node means no switch here: no scene is made and the
    // result is false.
    QVScene* scene = node != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) return false;
    scene->addChild(node);
    engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(seconds, scene));
    // True means the fade was handed to the director, not that it has finished.
    return true;
}

void safeTransitionTo(const void* requester, const std::string& layoutName) {
    if (QVScene* scene = sceneWithLayout(layoutName)) TransitionHelper::getInstance()->transitionToScene(requester, scene);
    purgeUnusedCaches();
}

bool is4inchIphone() {
    if (engine::Application::getInstance()->getTargetPlatform() != engine::Application::Platform::IPHONE) return false;
    engine::GLView* view = engine::Director::getInstance()->getOpenGLView();
    const engine::Size frame = view != nullptr ? view->getFrameSize() : engine::Director::getInstance()->getFrameSize();
    // The bound is exclusive and there is no upper limit: 960 gives false, 1136 and anything
    // taller give true.
    return frame.height > 960;
}

}  // namespace kiv
