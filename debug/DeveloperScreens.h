#pragma once

#include <string>

namespace engine {
class MenuItemLabel;
class Node;
}  // namespace engine

// The developer screens of a development build: how they are opened, and what they share.
namespace developer {

// The screens by the names a developer types: "enemy", "layouts", "materials", "bridge".
// Null for another name, or when the screen cannot be made.
engine::Node* createScreen(const std::string& name);
// The screen in a new scene that replaces the running one at once; false for another name.
bool openScreen(const std::string& name);
// The title screen in a new scene that replaces the running one at once.
void backToTitle();
// The "Back to Top" menu item, which goes back to the title screen.
engine::MenuItemLabel* backToTopItem();

}  // namespace developer
