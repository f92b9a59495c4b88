/*
 * Finds nodes for tests by walking the live node tree. Each search first flattens the tree into a
 * list with collect and then takes the first match, so the walk's order decides between several
 * matches. The overloads without a root search whatever the Director shows at that moment.
 * inReadingOrder sorts nodes by their place in the world instead.
 */
#include "engine/testing/Finders.h"

#include <algorithm>
#include <functional>

#include "engine/core/Director.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"

namespace engine::testing {
namespace {

// Depth first, with a parent before its children and siblings in the order of getChildren(); the
// root itself is included.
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

// A null root gives an empty list, so the finders that take a root return null for it.
std::vector<Node*> allNodes(Node* root) {
    std::vector<Node*> nodes;
    if (root != nullptr) collect(root, nodes);
    return nodes;
}

std::vector<Node*> allNodes() {
    std::vector<Node*> nodes;
    Director* director = Director::getInstance();
    // The running scene comes first, so its nodes win over equal matches under the notification
    // node.
    if (Scene* running = director->getRunningScene()) collect(running, nodes);
    if (Node* notification = director->getNotificationNode()) collect(notification, nodes);
    return nodes;
}

Node* findByName(Node* root, const std::string& name) {
    // Either name is enough, and a node earlier in the walk wins whichever of the two it matched
    // by.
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

std::vector<Node*> inReadingOrder(std::vector<Node*> nodes) {
    struct Placed {
        Node* node;
        float bottom;
        float top;
        float left;
        std::size_t row = 0;
    };
    std::vector<Placed> placed;
    placed.reserve(nodes.size());
    for (Node* node : nodes) {
        const Size& size = node->getContentSize();
        const Vec2 lower = node->convertToWorldSpace(Vec2());
        const Vec2 upper = node->convertToWorldSpace(Vec2(size.width, size.height));
        // A flipped node can have its converted corners swapped, so min and max sort out the
        // edges.
        placed.push_back({node, std::min(lower.y, upper.y), std::max(lower.y, upper.y), std::min(lower.x, upper.x)});
    }
    // Design points grow upwards: the top row has the highest tops.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) { return a.top > b.top; });
    // No node reaches above the one that starts its row, so a centre below that one's bottom
    // starts the next row.
    const Placed* rowStart = nullptr;
    std::size_t row = 0;
    for (Placed& each : placed) {
        const float centre = (each.bottom + each.top) / 2;
        // If a row starts with a node from 80 to 100, one from 75 to 95 has its centre at 85 and
        // joins it; one from 50 to 78 has 64 and opens the next row. Comparing with the row's
        // first node, not the previous one, keeps a staircase of nodes from merging into one row.
        if (rowStart == nullptr || centre < rowStart->bottom) {
            if (rowStart != nullptr) ++row;
            rowStart = &each;
        }
        each.row = row;
    }
    // Nodes with the same row and left edge keep the order of the first sort, higher top first.
    std::stable_sort(placed.begin(), placed.end(), [](const Placed& a, const Placed& b) {
        return a.row != b.row ? a.row < b.row : a.left < b.left;
    });
    std::vector<Node*> ordered;
    ordered.reserve(placed.size());
    for (const Placed& each : placed) ordered.push_back(each.node);
    return ordered;
}

}  // namespace engine::testing
