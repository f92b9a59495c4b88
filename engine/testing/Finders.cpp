#include "engine/testing/Finders.h"

#include <functional>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"

namespace engine::testing {
namespace {

void collect(Node* node, std::vector<Node*>& out) {
    out.push_back(node);
    for (Node* child : node->getChildren()) collect(child, out);
    // A fade holds its scenes outside its children.
    if (auto* transition = dynamic_cast<TransitionFade*>(node)) {
        if (transition->getInScene() != nullptr) collect(transition->getInScene(), out);
        if (transition->getOutScene() != nullptr) collect(transition->getOutScene(), out);
    }
}

Node* firstMatch(const std::vector<Node*>& nodes, const std::function<bool(const Node*)>& matches) {
    for (Node* node : nodes) {
        if (matches(node)) return node;
    }
    return nullptr;
}

}  // namespace

std::vector<Node*> allNodes(Node* root) {
    std::vector<Node*> nodes;
    if (root != nullptr) collect(root, nodes);
    return nodes;
}

std::vector<Node*> allNodes() {
    std::vector<Node*> nodes;
    Director* director = Director::getInstance();
    if (Scene* running = director->getRunningScene()) collect(running, nodes);
    if (Node* notification = director->getNotificationNode()) collect(notification, nodes);
    return nodes;
}

Node* findByName(Node* root, const std::string& name) {
    return firstMatch(allNodes(root), [&](const Node* n) { return n->getName() == name || n->getLayoutName() == name; });
}

Node* findByName(const std::string& name) {
    return firstMatch(allNodes(), [&](const Node* n) { return n->getName() == name || n->getLayoutName() == name; });
}

Node* findByMember(Node* root, const std::string& member) {
    return firstMatch(allNodes(root), [&](const Node* n) { return n->getLayoutMemberName() == member; });
}

Node* findByMember(const std::string& member) {
    return firstMatch(allNodes(), [&](const Node* n) { return n->getLayoutMemberName() == member; });
}

Node* findByText(Node* root, const std::string& text) {
    return firstMatch(allNodes(root), [&](const Node* n) { return n->getTestText() == text; });
}

Node* findByText(const std::string& text) {
    return firstMatch(allNodes(), [&](const Node* n) { return n->getTestText() == text; });
}

}  // namespace engine::testing
