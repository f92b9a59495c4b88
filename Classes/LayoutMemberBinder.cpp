/*
 * Binding and checking both walk the table in the order of the add() calls, so when two entries
 * share a name, assign() reaches only the first.
 */
#include "Classes/LayoutMemberBinder.h"

#include "Classes/LayoutMemberCheck.h"

namespace kiv {

bool LayoutMemberBinder::assign(const std::string& name, engine::Node* node) const {
    for (const Entry& entry : entries_) {
        if (entry.name == name) return entry.bind(node);
    }
    return false;
}

void LayoutMemberBinder::checkAll(const char* source, const char* function, int line) const {
    for (const Entry& entry : entries_) {
        // Null is passed because the entry hides its field's type behind isSet, and
        // checkLayoutMember writes its line only for a null member.
        if (!entry.isSet()) checkLayoutMember(nullptr, entry.name.c_str(), source, function, line);
    }
}

}  // namespace kiv
