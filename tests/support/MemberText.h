#pragma once

#include <string>

namespace engine {
class Node;
}

namespace testsupport {

// The text of the label bound to that layout member under the root, or "<no label MEMBER>" without one.
std::string memberText(engine::Node* root, const std::string& member);

}  // namespace testsupport
