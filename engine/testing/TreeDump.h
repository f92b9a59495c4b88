#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::testing {

// One line per node (indent, class, name, layout member, tag, z, position, size, visible,
// running, text: a label's, a button's or an edit box's, with line breaks, tabs, quotes and
// backslashes escaped as in C), for failure messages and the desktop host. With no root: the running scene and the notification
// node.
std::string dumpTree(Node* root = nullptr);

}  // namespace engine::testing
