#pragma once

#include <string>

namespace engine {
class Node;
}

// What the running scene shows, as the screen tests read it.
namespace testsupport {

// The first child of the running scene when it is a QVScene, else null.
engine::Node* shownScreen();
// The running scene is the empty one of a move to that layout, which has no file yet.
bool showsMissingLayout(const std::string& layoutName);
// The running scene shows the screen of that layout: a screen of the class the layout's root
// names, or the empty scene of a move to a layout that has no file.
bool showsLayout(const std::string& layoutName);

}  // namespace testsupport
