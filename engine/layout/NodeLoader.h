#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/layout/LayoutProperty.h"
#include "engine/ui/Control.h"

namespace engine {

class LayoutReader;
class Node;

// The loader kind of a plain node, and the base of every other kind. It creates the node and
// applies the common properties: position, size, anchor, scale, rotation, visible, tag and z.
// A game loader derives from a kind and overrides createNode. Loaders are stateless: one
// instance serves every read.
class NodeLoader : public Ref {
public:
    // What a property needs to know about the read in progress.
    struct PropertyContext {
        // The parent's content size (for the root, the size given to the read).
        Size parentSize;
        LayoutReader* reader = nullptr;
    };
    using SwitchList = std::vector<std::pair<std::string, bool>>;

    static NodeLoader* create();
    bool init() { return true; }

    virtual Node* createNode(Node* parent, LayoutReader* reader);

    // The kind's name, for log lines.
    virtual const char* getKindName() const { return "node"; }

    // Applies the properties in file order. On/off values that the kind does not handle are
    // returned, in order, for the reader to offer as custom properties; any other unhandled
    // value is dropped with a log line.
    SwitchList applyProperties(Node* node, const std::vector<LayoutProperty>& properties,
                               const PropertyContext& context) const;

    // Binds a menu item's callback; false when this kind has no menu callback.
    virtual bool assignMenuSelector(Node* node, const std::function<void(Ref*)>& callback) const;
    // Binds a control's handler for the events, registered under `target` (the object that
    // resolved it); false when this kind is not a control.
    virtual bool assignControlSelector(Node* node, void* target, const Control::Handler& handler,
                                       Control::EventType events) const;

protected:
    // True when the kind handles the name, whatever the value; an override handles its own names
    // and passes the rest to its base kind. A value of the wrong form is logged and skipped.
    virtual bool applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const;

    // Handles color ([r, g, b]) and opacity (0..255) for the kinds that have them; false for
    // other names.
    bool applyColorOrOpacity(Node* node, const LayoutProperty& property) const;
    // Logs a handled property whose value has the wrong form.
    void warnWrongForm(const std::string& name) const;
};

}  // namespace engine
