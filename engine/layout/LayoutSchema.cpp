/*
 * Walks a parsed layout document once, depth first, and refuses it at the first rule it breaks,
 * leaving the reason in the caller's error string. A single Walk travels through the recursion and
 * carries the class library, the result being filled and the ids seen so far. Nodes must be walked
 * before timelines, because each track's node id is looked up among the ids the walk has gathered.
 * Included layouts are only listed by name here, not opened. After a failure the result may still
 * hold what was gathered before it.
 */
#include "engine/layout/LayoutSchema.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/layout/LoaderLibrary.h"

namespace engine {
namespace {

bool isTargetName(const std::string& target) { return target == "root" || target == "owner"; }

// Absent, or present with a value of type T.
template <class T>
bool isOptional(const Dictionary& node, const char* key) {
    // A key that is present but holds null fails, because dynamic_cast of a null pointer gives
    // null just as a wrong type does.
    return !node.has(key) || dynamic_cast<const T*>(node.get(key)) != nullptr;
}

bool isCustomValue(const Ref* value) {
    return dynamic_cast<const Bool*>(value) != nullptr || dynamic_cast<const Number*>(value) != nullptr ||
           dynamic_cast<const String*>(value) != nullptr;
}

}  // namespace

bool LayoutSchema::check(const Dictionary& document, const LoaderLibrary& library, Result& result,
                         std::string& error) {
    const Number* format = document.getNumber("format");
    // Compared as a double, so 1.5 is refused instead of being truncated to 1.
    if (format == nullptr || format->doubleValue() != kFormatVersion) {
        error = "format is not 1";
        return false;
    }
    const Dictionary* root = document.getDictionary("root");
    if (root == nullptr) {
        error = "there is no root object";
        return false;
    }
    if (root->has("include")) {
        error = "the root cannot be an include";
        return false;
    }
    // The id set starts empty for each document, so the same id may appear in two separately
    // checked layouts.
    Walk walk{library, result, error, {}};
    return checkNode(*root, 0, walk) && checkTimelines(document, walk);
}

bool LayoutSchema::checkNode(const Dictionary& node, int depth, Walk& walk) {
    // The root has depth 0, so a node at depth 128 still passes and one at 129 is refused. The
    // test comes before any recursion, which bounds the stack this walk uses.
    if (depth > kMaxDepth) {
        walk.error = "the tree is nested deeper than " + std::to_string(kMaxDepth) + " levels";
        return false;
    }
    // The chain stops at the first failure, so the error stays the one that check wrote. A node's
    // own id is recorded before those of its container and children.
    return checkIdentity(node, walk) && checkBindings(node, walk) && checkProperties(node, depth, walk) &&
           checkChildren(node, depth, walk);
}

bool LayoutSchema::checkIdentity(const Dictionary& node, Walk& walk) {
    // Types are settled first, so the reads below see either a string or an absent field.
    if (!isOptional<String>(node, "include") || !isOptional<String>(node, "class") ||
        !isOptional<String>(node, "id") || !isOptional<String>(node, "name")) {
        walk.error = "class, include, id and name must be strings";
        return false;
    }
    const std::string include = node.stringValue("include");
    const std::string className = node.stringValue("class");
    if (node.has("include")) {
        if (include.empty()) {
            walk.error = "an include names no layout";
            return false;
        }
        // Pushed for each include node, so a layout included twice is listed twice, unlike the
        // classes below.
        walk.result.includes.push_back(include);
    } else if (className.empty()) {
        walk.error = "a node has no class";
        return false;
    }
    // An include may leave its class out, but one it does give must be registered like any other.
    if (!className.empty() && walk.library.getLoader(className) == nullptr) {
        walk.error = "class '" + className + "' is not registered";
        return false;
    }
    std::vector<std::string>& classes = walk.result.classes;
    if (!className.empty() && std::find(classes.begin(), classes.end(), className) == classes.end()) {
        classes.push_back(className);
    }
    // insert reports false in second when the id is already there, so one call both records the id
    // and finds a duplicate. The set spans the whole document, so nodes in different branches
    // clash too.
    if (node.has("id") && !walk.ids.insert(node.stringValue("id")).second) {
        walk.error = "id '" + node.stringValue("id") + "' is used twice";
        return false;
    }
    return true;
}

bool LayoutSchema::checkBindings(const Dictionary& node, Walk& walk) {
    // Presence decides whether the check runs, not the value: a member that is present but null
    // enters the block and is refused.
    if (const Ref* value = node.get("member"); node.has("member")) {
        const auto* member = dynamic_cast<const Dictionary*>(value);
        if (member == nullptr || member->stringValue("name").empty() ||
            !isTargetName(member->stringValue("target"))) {
            walk.error = "a member needs a name and a target (root or owner)";
            return false;
        }
    }
    // Both fields hold an object of the same shape, whose inner key is called selector in either
    // case; events may be absent but must otherwise be a number.
    for (const char* field : {"selector", "control"}) {
        if (!node.has(field)) continue;
        const Dictionary* binding = node.getDictionary(field);
        if (binding == nullptr || binding->stringValue("selector").empty() ||
            !isTargetName(binding->stringValue("target")) || !isOptional<Number>(*binding, "events")) {
            walk.error = std::string(field) + " needs a selector and a target (root or owner)";
            return false;
        }
    }
    if (!isOptional<Dictionary>(node, "custom")) {
        walk.error = "custom is not an object";
        return false;
    }
    if (const Dictionary* custom = node.getDictionary("custom")) {
        for (const auto& entry : *custom) {
            if (!isCustomValue(entry.second)) {
                walk.error = "custom property '" + entry.first + "' is not a boolean, number or string";
                return false;
            }
        }
    }
    return true;
}

// Looks inside properties only for a container object; the other property values are not examined
// here.
bool LayoutSchema::checkProperties(const Dictionary& node, int depth, Walk& walk) {
    if (!isOptional<Dictionary>(node, "properties")) {
        walk.error = "properties is not an object";
        return false;
    }
    const Dictionary* properties = node.getDictionary("properties");
    // A scroll view's container is a node object of its own.
    const Dictionary* container = properties != nullptr ? properties->getDictionary("container") : nullptr;
    // The container counts as one level deeper, like a child, and its ids, classes and includes
    // join those of the document.
    return container == nullptr || checkNode(*container, depth + 1, walk);
}

bool LayoutSchema::checkChildren(const Dictionary& node, int depth, Walk& walk) {
    if (!node.has("children")) return true;
    const Array* children = node.getArray("children");
    if (children == nullptr) {
        walk.error = "children is not an array";
        return false;
    }
    for (std::size_t i = 0; i < children->count(); ++i) {
        const Dictionary* child = children->getDictionary(i);
        if (child == nullptr) {
            walk.error = "a child is not an object";
            return false;
        }
        if (!checkNode(*child, depth + 1, walk)) return false;
    }
    return true;
}

// Relies on checkNode having finished for the whole tree, since a track may name a node anywhere
// in it.
bool LayoutSchema::checkTimelines(const Dictionary& document, Walk& walk) {
    if (!document.has("timelines")) return true;
    const Array* timelines = document.getArray("timelines");
    if (timelines == nullptr) {
        walk.error = "timelines is not an array";
        return false;
    }
    std::unordered_set<std::string> names;
    for (std::size_t i = 0; i < timelines->count(); ++i) {
        const Dictionary* description = timelines->getDictionary(i);
        if (description == nullptr) {
            walk.error = "a timeline is not an object";
            return false;
        }
        // fromDictionary writes its own reason into walk.error, so a failure needs no message
        // here.
        std::optional<LayoutTimeline> timeline = LayoutTimeline::fromDictionary(*description, walk.error);
        if (!timeline) return false;
        if (!names.insert(timeline->getName()).second) {
            walk.error = "timeline '" + timeline->getName() + "' is defined twice";
            return false;
        }
        for (const TimelineTrack& track : timeline->getTracks()) {
            // Only ids written in this document count: an include node's own id can be animated,
            // while ids inside the layout it names are unknown here.
            if (walk.ids.count(track.getNodeId()) == 0) {
                walk.error = "a track of timeline '" + timeline->getName() + "' names unknown id '" +
                             track.getNodeId() + "'";
                return false;
            }
        }
        // Moved out last, since the checks above still read the timeline's name and tracks.
        walk.result.timelines.push_back(std::move(*timeline));
    }
    return true;
}

}  // namespace engine
