/*
 * These defaults answer each lookup with an empty function, so a subclass needs to override just
 * the kinds of callback it supplies.
 */
#include "engine/layout/SelectorResolver.h"

namespace engine {

std::function<void(Ref*)> SelectorResolver::onResolveMenuSelector(Ref*, const std::string&) { return {}; }

std::function<void(Ref*, Control::EventType)> SelectorResolver::onResolveControlSelector(Ref*, const std::string&) {
    return {};
}

std::function<void(Node*)> SelectorResolver::onResolveCallFunc(Ref*, const std::string&) { return {}; }

}  // namespace engine
