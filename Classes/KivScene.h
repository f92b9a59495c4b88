#pragma once

#include <string>

class QVScene;

namespace engine {
class Node;
class Ref;
}

// Reading layouts and moving between screens. Main thread only.
namespace kiv {

// Reads the layout (named without extension, found through the search paths) with the loaders
// that the start-up registered in the shared loader library. The owner, when given, receives the
// members and handlers the layout binds to its owner. The root is autoreleased; null when the
// layout cannot be read.
engine::Node* createNodeFromCCB(const std::string& layoutName, engine::Ref* owner);
engine::Node* createNodeFromCCB(const std::string& layoutName);

// Reports the layout name as a screen view, then replaces the running scene with a new scene
// holding that layout (no effect), then purges the unused sprite frames and textures. The engine
// carries the replacement out in its next scene-change step. A layout that cannot be read leaves
// the new scene empty, with the layout's name as its own.
void transitionTo(const std::string& layoutName);
// A new scene holding the node; without a node it stays empty and takes the layout's name, so that
// a move to a layout that has no file yet still says where it went. Null when out of memory.
QVScene* sceneHolding(engine::Node* node, const std::string& layoutName);

// Replaces the running scene with a new scene holding the node; no report, no purge. With the
// layout name, a null node (a layout that could not be read) leaves the scene named after it.
void transitionTo(engine::Node* node, const std::string& layoutName);
// Replaces the running scene with a new scene holding the node; no report, no purge.
void transitionTo(engine::Node* node);
// The same through a fade of that many seconds through black; false, with nothing changed, when
// the node is null or no scene can be made.
bool transitionWithFade(engine::Node* node, float seconds);
// Like transitionTo(layoutName), but through TransitionHelper, which drops a second move by the
// same requester; no screen view is reported. The caches are purged either way.
void safeTransitionTo(const void* requester, const std::string& layoutName);

// True only on an iPhone whose frame is more than 960 pixels high.
bool is4inchIphone();

}  // namespace kiv
