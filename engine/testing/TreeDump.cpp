/*
 * Prints a node tree as text, one line for each node, indented by depth. dumpTree picks the roots,
 * dump walks down from each in depth-first order, and describe builds the line from the class
 * name, the names that are set, the geometry and the escaped text. All of it appends to one
 * string.
 */
#include "engine/testing/TreeDump.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/TransitionFade.h"
#include "engine/ui/EditBox.h"

namespace engine::testing {
namespace {

// __cxa_demangle allocates its result with malloc, hence std::free as the deleter. When it fails,
// the mangled name is used.
std::string className(const Node& node) {
    const char* mangled = typeid(node).name();
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                          &std::free);
    return status == 0 && demangled ? std::string(demangled.get()) : std::string(mangled);
}

// A text on one line: line breaks, tabs, quotes and backslashes written as escapes.
std::string escaped(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            default: out += c;
        }
    }
    return out;
}

// What the node shows as text: a label's or button's, or what an edit box holds (a password box
// one '*' for each character, as the device shows it).
std::string shownText(const Node& node) {
    const auto* box = dynamic_cast<const EditBox*>(&node);
    if (box == nullptr) return node.getTestText();
    if (box->getInputFlag() != EditBox::InputFlag::PASSWORD) return box->getText();
    std::string masked;
    for (const char c : box->getText()) {
        // Counts characters, not bytes, by skipping UTF-8 continuation bytes (10xxxxxx): "é" is C3
        // A9 and gives one '*'.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) masked += '*';
    }
    return masked;
}

// Only numbers and fixed words go through the fixed-size buffer; names and text can be of any
// length and are appended to the string. Empty ones are left out.
std::string describe(const Node& node) {
    char geometry[160];
    std::snprintf(geometry, sizeof geometry, " tag=%d z=%d pos=(%g,%g) size=(%gx%g)%s%s", node.getTag(),
                  node.getLocalZOrder(), node.getPosition().x, node.getPosition().y, node.getContentSize().width,
                  node.getContentSize().height, node.isVisible() ? "" : " hidden", node.isRunning() ? " running" : "");
    std::string line = className(node);
    if (!node.getName().empty()) line += " name=\"" + node.getName() + "\"";
    if (!node.getLayoutName().empty()) line += " layoutName=\"" + node.getLayoutName() + "\"";
    if (!node.getLayoutMemberName().empty()) line += " member=\"" + node.getLayoutMemberName() + "\"";
    line += geometry;
    const std::string text = shownText(node);
    if (!text.empty()) line += " text=\"" + escaped(text) + "\"";
    return line;
}

void dump(const Node& node, int depth, std::string& out) {
    out.append(static_cast<std::size_t>(depth) * 2, ' ');
    out += describe(node);
    out += '\n';
    for (const Node* child : node.getChildren()) dump(*child, depth + 1, out);
    // A transition's two scenes are fetched through its own getters and printed at the depth of
    // its children, the incoming one first. Either may be null.
    if (const auto* transition = dynamic_cast<const TransitionFade*>(&node)) {
        if (transition->getInScene() != nullptr) dump(*transition->getInScene(), depth + 1, out);
        if (transition->getOutScene() != nullptr) dump(*transition->getOutScene(), depth + 1, out);
    }
}

}  // namespace

// A given root is dumped alone. With null, the running scene and then the notification node are
// dumped, both at depth 0, and a fixed line stands in when there is neither, so the result is
// never empty.
std::string dumpTree(Node* root) {
    std::string out;
    if (root != nullptr) {
        dump(*root, 0, out);
        return out;
    }
    Director* director = Director::getInstance();
    if (Scene* running = director->getRunningScene()) dump(*running, 0, out);
    if (Node* notification = director->getNotificationNode()) dump(*notification, 0, out);
    if (out.empty()) out = "(no running scene)\n";
    return out;
}

}  // namespace engine::testing
