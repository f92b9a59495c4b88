#pragma once

#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace testsupport {

// The first label's text of every table cell under the root, in reading order (top to bottom,
// then left to right).
std::vector<std::string> cellLabels(engine::Node* root);

}  // namespace testsupport
