#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/Vec2.h"

namespace engine {
class EditBox;
class Node;
}  // namespace engine

// Finds the nodes that the host's commands name: by layout member name, layout name or set name,
// over the running scene and the notification node. Main thread only.
class NodeFinder {
public:
    // The running nodes of that name that are visible in the tree, back to front. A name of
    // the form "a/b" is a node named b held, at any depth, by one named a.
    static std::vector<engine::Node*> allVisible(const std::string& name);
    // The front-most running node of that name that is visible in the tree; null when none.
    static engine::Node* frontMostVisible(const std::string& name);
    // The index-th (from 0) of them in reading order (engine::testing::inReadingOrder: row by
    // row from the top, each left to right); null when there are not that many.
    static engine::Node* visibleInReadingOrder(const std::string& name, std::size_t index);
    // The holder is the node or one of the nodes above it.
    static bool holds(const engine::Node* holder, const engine::Node* node);
    // The node itself when it is an edit box, else the first edit box below it; null when none.
    static engine::EditBox* editBoxUnder(engine::Node* node);
    // False while a timeline of a layout that holds the node is still running (a popup that
    // slides in takes no press until it stands); a timeline that loops never ends, so it counts
    // as standing.
    static bool isSettled(const engine::Node* node);
    // False while a timeline of any layout of the running scene plays, looping ones aside.
    static bool isSceneSettled();
    // The visible running labels (button titles among them), over the running scene and the
    // notification node, that hold the text; null when none.
    static engine::Node* labelShowing(const std::string& text);
    // The centre of the node's bounding box, in world space.
    static engine::Vec2 worldCentre(const engine::Node* node);
};
