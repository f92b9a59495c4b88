#pragma once

#include <string>

namespace engine {
class Node;
}

namespace engine::testing {

// One line per node (indent, class, name, layout member, tag, z, position, size, visible,
// running, text), for failure messages. With no root: the running scene and the notification
// node.
std::string dumpTree(Node* root = nullptr);

}  // namespace engine::testing
