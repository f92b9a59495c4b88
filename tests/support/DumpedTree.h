#pragma once

#include <memory>
#include <string>
#include <vector>

// The node tree as the host's "dump" prints it, read back into nodes: what a person at a terminal
// reads to find a node, see whether it shows and read its text.
namespace testsupport {

class DumpedTree {
public:
    struct Node {
        std::string className;
        std::string member;      // the layout member, or ""
        std::string layoutName;  // the layout the node was loaded from, or ""
        std::string text;
        bool hidden = false;
        const Node* parent = nullptr;
        std::vector<std::unique_ptr<Node>> children;

        // The node and every node above it are visible.
        bool shown() const;
        bool named(const std::string& name) const { return member == name || layoutName == name; }
        // The first node under this one (depth first) with that member or layout name, or null.
        const Node* find(const std::string& name) const;
        // Every node under this one with that member or layout name, in the dump's order.
        std::vector<const Node*> findAll(const std::string& name) const;
        // The first node under this one of that class, or null.
        const Node* findClass(const std::string& name) const;
    };

    // Reads the lines of one dump, its texts unescaped; lines that are not a node's (other
    // output) are skipped.
    static DumpedTree parse(const std::string& dump);

    bool empty() const { return roots_.empty(); }
    // The first node with that member or layout name anywhere, or null.
    const Node* find(const std::string& name) const;
    std::vector<const Node*> findAll(const std::string& name) const;
    const Node* findClass(const std::string& name) const;

private:
    std::vector<std::unique_ptr<Node>> roots_;
};

}  // namespace testsupport
