#pragma once

#include <string>

#include "engine/layout/LayoutValue.h"

namespace engine {

class Node;
class Ref;

// Implemented by a layout's root or owner class to receive the nodes named as its members, and
// by a node class to receive its custom properties.
class MemberAssigner {
public:
    virtual ~MemberAssigner() = default;

    // True when the target took the node as the named member.
    virtual bool onAssignMember(Ref* target, const std::string& memberName, Node* node) = 0;
    // Offered to the node itself; true when it took the property. Rejects by default.
    virtual bool onAssignCustomProperty(Ref* target, const std::string& name, const LayoutValue& value);
};

}  // namespace engine
