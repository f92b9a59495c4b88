#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Node.h"

// Depth-first searches (pre-order, children in draw order) over the running scene and then the
// notification node, or over a given root. During a fade the transition's incoming scene is
// searched before its outgoing one.
namespace engine::testing {

// By set name or layout name.
Node* findByName(const std::string& name);
Node* findByName(Node* root, const std::string& name);
// By layout member name.
Node* findByMember(const std::string& member);
Node* findByMember(Node* root, const std::string& member);
// By label or button text (Node::getTestText).
Node* findByText(const std::string& text);
Node* findByText(Node* root, const std::string& text);

// Every node in search order, from the default roots or from one root.
std::vector<Node*> allNodes();
std::vector<Node*> allNodes(Node* root);

// The nodes in reading order: row by row from the top, each row left to right (world space). A
// node joins the row of the highest node before it whose height span holds its centre, so that
// nodes of different heights read as one row whether they line up by their centres or by their
// edges.
std::vector<Node*> inReadingOrder(std::vector<Node*> nodes);

// Every node of exactly class T (subclasses do not match).
template <class T>
std::vector<T*> findAll(Node* root = nullptr) {
    std::vector<T*> found;
    for (Node* node : root != nullptr ? allNodes(root) : allNodes()) {
        if (typeid(*node) == typeid(T)) found.push_back(static_cast<T*>(node));
    }
    return found;
}

}  // namespace engine::testing
