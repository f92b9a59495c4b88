#pragma once

#include "Classes/QVLogger.h"

namespace engine {
class Node;
}

namespace kiv {

// Takes the node as the member when it is of class T; false (member null) otherwise.
template <class T>
bool assignMember(T*& member, engine::Node* node) {
    member = dynamic_cast<T*>(node);
    return member != nullptr;
}

// Binds a layout member that must be of class T. A node of another kind leaves the member null
// and writes an assertion line (source file, function and line) to the diagnostic log; loading
// goes on. Always true: the name was the binder's own either way.
template <class T>
bool bindMemberOfKind(T*& member, engine::Node* node, const char* memberName, const char* file,
                      const char* function, int line) {
    member = dynamic_cast<T*>(node);
    if (member == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%s:%d Assert failed: layout member \"%s\" is not of the expected kind",
                      file, function, line, memberName);
    }
    return true;
}

}  // namespace kiv

#define KIV_BIND_MEMBER_OF_KIND(member, node, memberName) \
    ::kiv::bindMemberOfKind((member), (node), (memberName), __FILE__, __PRETTY_FUNCTION__, __LINE__)
