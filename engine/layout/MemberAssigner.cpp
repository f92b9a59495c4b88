/*
 * Declines each custom property, so an implementer that has none need not override this.
 */
#include "engine/layout/MemberAssigner.h"

namespace engine {

bool MemberAssigner::onAssignCustomProperty(Ref*, const std::string&, const LayoutValue&) { return false; }

}  // namespace engine
