/*
 * Turns the text of a node dump back into a tree that can be searched. parse() handles one line at
 * a time, takes the fields from it and finds the parent by indentation. The searches then walk the
 * children depth first and so return nodes in the dump's order. The tree owns its nodes through
 * unique_ptr, so the plain pointers handed out are good for as long as the tree lives.
 */
#include "tests/support/DumpedTree.h"

#include <sstream>

namespace testsupport {

namespace {

// The quoted value after `key="` in the node's own part of the line, or "".
std::string quoted(const std::string& line, const std::string& key) {
    // The leading space keeps the key from matching the end of a longer one.
    const std::string opening = " " + key + "=\"";
    const std::size_t at = line.find(opening);
    if (at == std::string::npos) return "";
    const std::size_t start = at + opening.size();
    const std::size_t end = line.find('"', start);
    return end == std::string::npos ? line.substr(start) : line.substr(start, end - start);
}

void collect(const DumpedTree::Node& node, const std::string& name, std::vector<const DumpedTree::Node*>& found) {
    for (const auto& child : node.children) {
        if (child->named(name)) found.push_back(child.get());
        collect(*child, name, found);
    }
}

const DumpedTree::Node* firstOfClass(const DumpedTree::Node& node, const std::string& name) {
    for (const auto& child : node.children) {
        if (child->className == name) return child.get();
        if (const DumpedTree::Node* below = firstOfClass(*child, name)) return below;
    }
    return nullptr;
}

// The text as it was before the dump escaped it.
std::string unescaped(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (text[i] != '\\' || i + 1 == text.size()) {
            out += text[i];
            continue;
        }
        const char code = text[++i];
        // Stepping past the code keeps an escaped backslash from starting another escape: two
        // backslashes and an n give one backslash and an n. A code other than n, r or t stands for
        // itself, as with a quote.
        out += code == 'n' ? '\n' : code == 'r' ? '\r' : code == 't' ? '\t' : code;
    }
    return out;
}

}  // namespace

bool DumpedTree::Node::shown() const {
    for (const Node* node = this; node != nullptr; node = node->parent) {
        // One hidden ancestor is enough to hide the node, whatever its own flag says.
        if (node->hidden) return false;
    }
    return true;
}

const DumpedTree::Node* DumpedTree::Node::find(const std::string& name) const {
    for (const auto& child : children) {
        if (child->named(name)) return child.get();
        if (const Node* below = child->find(name)) return below;
    }
    return nullptr;
}

std::vector<const DumpedTree::Node*> DumpedTree::Node::findAll(const std::string& name) const {
    std::vector<const Node*> found;
    collect(*this, name, found);
    return found;
}

const DumpedTree::Node* DumpedTree::Node::findClass(const std::string& name) const { return firstOfClass(*this, name); }

DumpedTree DumpedTree::parse(const std::string& dump) {
    DumpedTree tree;
    // This is the path from a root to the latest node. With indents 0, 2, 4, 2, the fourth line
    // drops the entries at 4 and 2 and becomes a child of the node at 0.
    std::vector<std::pair<std::size_t, Node*>> open;  // indent and node of the lines above
    std::istringstream lines(dump);
    for (std::string line; std::getline(lines, line);) {
        const std::size_t tagAt = line.find(" tag=");
        if (tagAt == std::string::npos || line.find(" pos=(") == std::string::npos) continue;
        const std::size_t indent = line.find_first_not_of(' ');
        const std::size_t textAt = line.find(" text=\"", tagAt);
        // Fields are looked up in the part before the text, so a label that reads " hidden" does
        // not hide its node. Without a text, textAt is npos and the whole line is taken.
        const std::string own = line.substr(0, textAt);
        auto node = std::make_unique<Node>();
        node->className = own.substr(indent, own.find(' ', indent) - indent);
        node->member = quoted(own, "member");
        node->layoutName = quoted(own, "layoutName");
        node->hidden = own.find(" hidden", tagAt) != std::string::npos;
        if (textAt != std::string::npos) {
            const std::size_t start = textAt + 7;
            // The search runs from the end of the line because the text may itself contain escaped
            // quotes.
            const std::size_t end = line.rfind('"');
            node->text = unescaped(end > start ? line.substr(start, end - start) : line.substr(start));
        }
        while (!open.empty() && open.back().first >= indent) open.pop_back();
        // The plain pointer is taken before the move, which leaves node empty. It stays valid
        // while the lists grow, since they move the unique_ptr and not the node.
        Node* last = node.get();
        if (open.empty()) {
            tree.roots_.push_back(std::move(node));
        } else {
            node->parent = open.back().second;
            open.back().second->children.push_back(std::move(node));
        }
        open.emplace_back(indent, last);
    }
    return tree;
}

const DumpedTree::Node* DumpedTree::find(const std::string& name) const {
    for (const auto& root : roots_) {
        // A root can match here, whereas Node::find() looks only below the node it is called on.
        if (root->named(name)) return root.get();
        if (const Node* below = root->find(name)) return below;
    }
    return nullptr;
}

std::vector<const DumpedTree::Node*> DumpedTree::findAll(const std::string& name) const {
    std::vector<const Node*> found;
    for (const auto& root : roots_) {
        if (root->named(name)) found.push_back(root.get());
        collect(*root, name, found);
    }
    return found;
}

const DumpedTree::Node* DumpedTree::findClass(const std::string& name) const {
    for (const auto& root : roots_) {
        if (root->className == name) return root.get();
        if (const Node* below = firstOfClass(*root, name)) return below;
    }
    return nullptr;
}

}  // namespace testsupport
