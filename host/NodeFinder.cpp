#include "host/NodeFinder.h"

#include "engine/core/Node.h"
#include "engine/layout/AnimationManager.h"
#include "engine/testing/Finders.h"
#include "engine/ui/EditBox.h"

engine::Node* NodeFinder::frontMostVisible(const std::string& name) {
    engine::Node* found = nullptr;
    // The search runs in draw order, the notification node last: the last match is in front.
    for (engine::Node* node : engine::testing::allNodes()) {
        const bool named = node->getLayoutMemberName() == name || node->getLayoutName() == name || node->getName() == name;
        if (!named) continue;
        if (node->isRunning() && node->isVisibleInTree()) found = node;
    }
    return found;
}

engine::EditBox* NodeFinder::editBoxUnder(engine::Node* node) {
    if (node == nullptr) return nullptr;
    for (engine::Node* candidate : engine::testing::allNodes(node)) {
        if (auto* box = dynamic_cast<engine::EditBox*>(candidate)) return box;
    }
    return nullptr;
}

bool NodeFinder::isSettled(const engine::Node* node) {
    for (const engine::Node* holder = node; holder != nullptr; holder = holder->getParent()) {
        const auto* manager = dynamic_cast<const engine::AnimationManager*>(holder->getUserObject());
        if (manager != nullptr && !manager->getRunningSequenceName().empty()) return false;
    }
    return true;
}

engine::Vec2 NodeFinder::worldCentre(const engine::Node* node) {
    const engine::Size& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}
