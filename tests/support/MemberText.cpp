/*
 * Looks a layout member up by name and casts it, so an absent member and a non-label give the same
 * placeholder.
 */
#include "tests/support/MemberText.h"

#include "engine/testing/Finders.h"
#include "engine/ui/Label.h"

namespace testsupport {

std::string memberText(engine::Node* root, const std::string& member) {
    auto* label = dynamic_cast<engine::Label*>(engine::testing::findByMember(root, member));
    return label != nullptr ? label->getString() : "<no label " + member + ">";
}

}  // namespace testsupport
