#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace kiv {

// The layout members a class binds by name, each into a typed field of the class: the binding
// of a member assigner in one table instead of a chain of name tests. A node of another kind
// than its field's is refused and the field stays null. Main thread only.
class LayoutMemberBinder {
public:
    // The field must outlive the binder (both belong to the same object).
    template <class T>
    LayoutMemberBinder& add(std::string name, T*& field) {
        entries_.push_back({std::move(name),
                            [&field](engine::Node* node) { return (field = dynamic_cast<T*>(node)) != nullptr; },
                            [&field] { return field != nullptr; }});
        return *this;
    }

    // True when the name is one of the table's and the node fits its field.
    bool assign(const std::string& name, engine::Node* node) const;
    // One assertion line, led by the source's name, for every member still unset.
    void checkAll(const char* source, const char* function, int line) const;

private:
    struct Entry {
        std::string name;
        std::function<bool(engine::Node*)> bind;
        std::function<bool()> isSet;
    };

    std::vector<Entry> entries_;
};

}  // namespace kiv
