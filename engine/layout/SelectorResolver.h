#pragma once

#include <functional>
#include <string>

#include "engine/ui/Control.h"

namespace engine {

class Node;
class Ref;

// Implemented by a layout's root or owner class to hand out the callbacks named in the file.
// An empty function means the name is unknown to the target; each resolves nothing by default.
class SelectorResolver {
public:
    virtual ~SelectorResolver() = default;

    virtual std::function<void(Ref*)> onResolveMenuSelector(Ref* target, const std::string& name);
    virtual std::function<void(Ref*, Control::EventType)> onResolveControlSelector(Ref* target,
                                                                                   const std::string& name);
    // For timeline callback keyframes; called with the layout's root.
    virtual std::function<void(Node*)> onResolveCallFunc(Ref* target, const std::string& name);
};

}  // namespace engine
