#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "Classes/PopupLayer.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/Node.h"
#include "engine/testing/Finders.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

// A script taps by name (a member, a layout name or a name set in code), so every node under a
// root that takes a tap carries one.
namespace kivtest {

// A node a tap is meant for: one with a touch listener of its own (buttons, controls, edit boxes,
// scroll views, layers that handle touches) or a menu item. A menu hands its touches to its items,
// which carry the names; a popup shown over a screen swallows the touches that miss its buttons.
inline bool isTouchable(engine::Node* node) {
    if (dynamic_cast<engine::MenuItem*>(node) != nullptr) return true;
    if (dynamic_cast<engine::Menu*>(node) != nullptr || dynamic_cast<PopupLayer*>(node) != nullptr) return false;
    return engine::Director::getInstance()->getEventDispatcher()->listensToTouches(node);
}

inline bool isNamed(const engine::Node* node) {
    return !node->getLayoutMemberName().empty() || !node->getLayoutName().empty() || !node->getName().empty();
}

// The touchable nodes under the root (the root itself is the screen) that carry no name, each as
// its class after the names (or classes) of its ancestors up to the root.
inline std::vector<std::string> unnamedTouchables(engine::Node* root) {
    std::vector<std::string> unnamed;
    for (engine::Node* node : engine::testing::allNodes(root)) {
        if (node == root || !isTouchable(node) || isNamed(node)) continue;
        std::string path = typeid(*node).name();
        for (engine::Node* up = node->getParent(); up != nullptr && up != root; up = up->getParent()) {
            const std::string& name = !up->getLayoutMemberName().empty() ? up->getLayoutMemberName() : up->getLayoutName();
            path = (name.empty() ? std::string(typeid(*up).name()) : name) + " > " + path;
        }
        unnamed.push_back(path);
    }
    return unnamed;
}

// How many touchable nodes are under the root, the root left out.
inline std::size_t touchableCount(engine::Node* root) {
    std::size_t count = 0;
    for (engine::Node* node : engine::testing::allNodes(root)) count += node != root && isTouchable(node) ? 1 : 0;
    return count;
}

}  // namespace kivtest
