/*
 * Turns one checked node description into ready-to-use fields, recursing into its children and
 * into a container property's node. Text fields are mostly pointers into the description, while
 * selectors hold copies of their names. Absent fields stay null or empty, which is how the
 * accessors tell them from present ones. The loader is looked up later, on first use with a
 * library, and kept until the library's stamp changes.
 */
#include "engine/layout/LayoutNodeTemplate.h"

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/base/ValueCast.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/Control.h"

namespace engine {
namespace {

// Used for a control binding that names no events of its own.
constexpr unsigned kDefaultControlEvents = static_cast<unsigned>(Control::EventType::TOUCH_UP_INSIDE);
constexpr unsigned kAllControlEvents = 0x1ff;

}  // namespace

LayoutNodeTemplate::LayoutNodeTemplate(const Dictionary& description) : description_(&description) {
    // One pass over the description's entries, where a look-up of each field would search it
    // once a field.
    for (const auto& [key, value] : description) {
        if (key == "class") {
            className_ = PropertyValues::asString(value);
        } else if (key == "properties") {
            if (const auto* properties = valueCast<const Dictionary>(value)) readProperties(*properties);
        } else if (key == "children") {
            // Set even when the list is empty, so an include that carries a "children" field can
            // be warned about.
            hasChildren_ = true;
            if (const auto* children = valueCast<const Array>(value)) readChildren(*children);
        } else if (key == "name") {
            // The field is present, so the pointer is never null here: a value that is not text
            // gives the shared empty string.
            name_ = &textOf(PropertyValues::asString(value));
        } else if (key == "member") {
            if (const auto* member = valueCast<const Dictionary>(value)) {
                const std::string& targetName = textOf(PropertyValues::asString(member->get("target")));
                member_ = Member{&textOf(PropertyValues::asString(member->get("name"))), &targetName,
                                 targetOf(targetName)};
            }
        } else if (key == "include") {
            include_ = &textOf(PropertyValues::asString(value));
        } else if (key == "id") {
            id_ = &textOf(PropertyValues::asString(value));
        } else if (key == "custom") {
            custom_ = valueCast<const Dictionary>(value);
        } else if (key == "selector") {
            // A menu selector has no events to choose from, so its default is 0.
            if (const auto* binding = valueCast<const Dictionary>(value)) menuSelector_ = selectorOf(*binding, 0);
        } else if (key == "control") {
            if (const auto* binding = valueCast<const Dictionary>(value)) {
                controlSelector_ = selectorOf(*binding, kDefaultControlEvents);
            }
        }
    }
}

void LayoutNodeTemplate::readChildren(const Array& children) {
    // Reserving the full count avoids moving finished templates while their siblings are added.
    children_.reserve(children.count());
    for (std::size_t i = 0; i < children.count(); ++i) {
        if (const Dictionary* child = children.getDictionary(i)) children_.emplace_back(*child);
    }
}

void LayoutNodeTemplate::readProperties(const Dictionary& properties) {
    properties_.reserve(properties.count());
    for (const auto& [name, value] : properties) {
        LayoutProperty& property = properties_.emplace_back(name, value);
        const auto* nested = valueCast<const Dictionary>(value);
        if (property.getKey() == LayoutProperty::Key::CONTAINER && nested != nullptr) {
            // Held through a unique_ptr, so the address given to the property stays valid when
            // `nested_` grows or this template is moved.
            property.setNested(nested_.emplace_back(std::make_unique<const LayoutNodeTemplate>(*nested)).get());
        }
    }
}

LayoutNodeTemplate::Selector LayoutNodeTemplate::selectorOf(const Dictionary& binding, unsigned defaultEvents) {
    Selector selector;
    selector.name = binding.stringValue("selector");
    selector.targetName = binding.stringValue("target");
    selector.target = targetOf(selector.targetName);
    // The mask drops bits outside the known events: 0x201 becomes 0x001, and -1 becomes 0x1ff. An
    // "events" value of 0 stays 0 and does not fall back to the default.
    selector.events =
        static_cast<unsigned>(binding.intValue("events", static_cast<int>(defaultEvents))) & kAllControlEvents;
    return selector;
}

NodeLoader* LayoutNodeTemplate::loaderIn(const LoaderLibrary& library) const {
    if (loaderStamp_ != library.getStamp()) {
        // A null result is kept as well, so an unregistered class is not searched for again until
        // the stamp changes.
        loader_ = library.getLoader(getClassName());
        loaderStamp_ = library.getStamp();
    }
    return loader_;
}

LayoutNodeTemplate::Target LayoutNodeTemplate::targetOf(const std::string& name) {
    if (name == "root") return Target::ROOT;
    if (name == "owner") return Target::OWNER;
    // Other names are not an error here; NONE later resolves to no target, and the reader logs the
    // binding as unset or unresolved.
    return Target::NONE;
}

const std::string& LayoutNodeTemplate::textOf(const std::string* text) {
    // Static, because callers keep its address in members that outlive the call.
    static const std::string kNone;
    return text != nullptr ? *text : kNone;
}

}  // namespace engine
