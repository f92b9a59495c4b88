/*
 * Looks nodes up by name over the engine's node list and tells whether their layouts have come to
 * rest. The name searches all go through allVisible, which keeps the list's draw order, and the
 * front-most and reading-order lookups pick from its result. The settled checks share one test of
 * a node's animation manager, applied up the parents for one node and over the whole tree for a
 * scene. Nodes are returned as plain pointers without a retain, so a caller must not keep them
 * past the node's life.
 */
#include "host/NodeFinder.h"

#include <string_view>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/layout/AnimationManager.h"
#include "engine/testing/Finders.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"

namespace {

// Any one of the three names is enough, so a single search name can match different nodes through
// different names.
bool named(const engine::Node* node, std::string_view name) {
    return node->getLayoutMemberName() == name || node->getLayoutName() == name || node->getName() == name;
}

// "a/b/c": a node named c held (at any depth) by one named b, held by one named a.
bool namedPath(const engine::Node* node, std::string_view path) {
    // Works from the right: for "a/b/c" the node must be c, then the walk up the parents looks for
    // b and, above that one, for a. Parents that do not match are passed over, which is what lets
    // the steps lie at any depth.
    std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) return named(node, path);
    if (!named(node, path.substr(slash + 1))) return false;
    path = path.substr(0, slash);
    for (const engine::Node* holder = node->getParent(); holder != nullptr; holder = holder->getParent()) {
        slash = path.rfind('/');
        const std::string_view wanted = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!named(holder, wanted)) continue;
        if (slash == std::string_view::npos) return true;
        // The matched step is cut off, so the next one is sought strictly above this holder.
        path = path.substr(0, slash);
    }
    return false;
}

// A timeline plays that will end: the chain from it does not come back round to it.
bool playsTimelineThatEnds(const engine::Node* node) {
    // The manager hangs on the node as its user object; a node without one, or with nothing
    // running, plays no timeline.
    auto* manager = dynamic_cast<engine::AnimationManager*>(node->getUserObject());
    if (manager == nullptr) return false;
    const std::string running = manager->getRunningSequenceName();
    if (running.empty()) return false;
    const std::vector<engine::LayoutTimeline>& timelines = manager->getTimelines();
    std::string at = running;
    // The bound stops a chain caught in a loop that leaves out the running timeline. It is one
    // more than the count because a chain through all timelines may end on a name that is not in
    // the list: with A to B to a missing X, step 2 finds nothing and returns true.
    for (std::size_t step = 0; step <= timelines.size(); ++step) {
        const engine::LayoutTimeline* timeline = nullptr;
        for (const engine::LayoutTimeline& candidate : timelines) {
            if (candidate.getName() == at) timeline = &candidate;
        }
        if (timeline == nullptr || timeline->getNext().empty()) return true;
        at = timeline->getNext();
        if (at == running) return false;
    }
    // A chain that runs into a loop of other timelines never ends either.
    return false;
}

}  // namespace

std::vector<engine::Node*> NodeFinder::allVisible(const std::string& name) {
    std::vector<engine::Node*> found;
    for (engine::Node* node : engine::testing::allNodes()) {
        if (namedPath(node, name) && node->isRunning() && node->isVisibleInTree()) found.push_back(node);
    }
    return found;
}

engine::Node* NodeFinder::frontMostVisible(const std::string& name) {
    // The search runs in draw order, the notification node last: the last match is in front.
    const std::vector<engine::Node*> found = allVisible(name);
    return found.empty() ? nullptr : found.back();
}

engine::Node* NodeFinder::visibleInReadingOrder(const std::string& name, std::size_t index) {
    const std::vector<engine::Node*> ordered = engine::testing::inReadingOrder(allVisible(name));
    // An index past the end gives null, so a caller can count up from 0 until nothing comes back.
    return index < ordered.size() ? ordered[index] : nullptr;
}

bool NodeFinder::holds(const engine::Node* holder, const engine::Node* node) {
    // The walk starts at the node itself, so a node holds itself; a null node is held by nothing.
    for (const engine::Node* above = node; above != nullptr; above = above->getParent()) {
        if (above == holder) return true;
    }
    return false;
}

engine::EditBox* NodeFinder::editBoxUnder(engine::Node* node) {
    if (node == nullptr) return nullptr;
    for (engine::Node* candidate : engine::testing::allNodes(node)) {
        if (auto* box = dynamic_cast<engine::EditBox*>(candidate)) return box;
    }
    return nullptr;
}

bool NodeFinder::isSettled(const engine::Node* node) {
    // Timelines of the parents count as well, since a layout that slides in moves everything below
    // it.
    for (const engine::Node* holder = node; holder != nullptr; holder = holder->getParent()) {
        if (playsTimelineThatEnds(holder)) return false;
    }
    return true;
}

bool NodeFinder::isSceneSettled() {
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr) return true;
    for (engine::Node* node : engine::testing::allNodes(scene)) {
        if (playsTimelineThatEnds(node)) return false;
    }
    return true;
}

engine::Node* NodeFinder::labelShowing(const std::string& text) {
    for (engine::Node* node : engine::testing::allNodes()) {
        const auto* label = dynamic_cast<const engine::Label*>(node);
        // The text may stand anywhere in the label, so "OK" also finds "OK!". The first match in
        // draw order is returned, not the front-most one.
        if (label != nullptr && node->isRunning() && node->isVisibleInTree() &&
            label->getString().find(text) != std::string::npos) {
            return node;
        }
    }
    return nullptr;
}

engine::Vec2 NodeFinder::worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    // The centre is taken in the node's own space and then converted, so a 100 by 40 node gives
    // the local point (50, 20) before its parents' transforms apply.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
