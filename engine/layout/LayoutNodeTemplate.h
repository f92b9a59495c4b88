#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/layout/LayoutProperty.h"

namespace engine {

class Array;
class Dictionary;
class LoaderLibrary;
class NodeLoader;

// One node description of a parsed layout, with what building it asks for found once, when the
// document is parsed, instead of in each read: its fields, its member and selector bindings and
// its children's templates. Points into the description, which must outlive it (the document
// keeps both). Made from a description the layout schema has accepted. Main thread only.
class LayoutNodeTemplate {
public:
    // Who a member or a selector goes to.
    enum class Target { ROOT, OWNER, NONE };
    struct Member {
        const std::string* name = nullptr;
        const std::string* targetName = nullptr;
        Target target = Target::NONE;
    };
    struct Selector {
        std::string name;
        std::string targetName;
        Target target = Target::NONE;
        unsigned events = 0;  // control selectors only
    };

    explicit LayoutNodeTemplate(const Dictionary& description);

    const Dictionary& getDescription() const { return *description_; }
    bool isInclude() const { return include_ != nullptr; }
    const std::string& getInclude() const { return textOf(include_); }
    const std::string& getClassName() const { return textOf(className_); }
    // The class name as a log line shows it.
    const char* getClassLabel() const { return className_ != nullptr ? className_->c_str() : "(include)"; }
    // Null when the description has no such field.
    const std::string* getName() const { return name_; }
    const std::string* getId() const { return id_; }
    // In the file's order.
    const std::vector<LayoutProperty>& getProperties() const { return properties_; }
    const Dictionary* getCustom() const { return custom_; }
    const Member* getMember() const { return member_ ? &*member_ : nullptr; }
    const Selector* getMenuSelector() const { return menuSelector_ ? &*menuSelector_ : nullptr; }
    const Selector* getControlSelector() const { return controlSelector_ ? &*controlSelector_ : nullptr; }
    bool hasChildren() const { return hasChildren_; }
    const std::vector<LayoutNodeTemplate>& getChildren() const { return children_; }

    // The loader `library` registers for the class, or null; found once for each state of the
    // library.
    NodeLoader* loaderIn(const LoaderLibrary& library) const;

    static Target targetOf(const std::string& name);

private:
    static const std::string& textOf(const std::string* text);
    static Selector selectorOf(const Dictionary& binding, unsigned defaultEvents);
    void readChildren(const Array& children);
    void readProperties(const Dictionary& properties);

    const Dictionary* description_;
    const std::string* include_ = nullptr;
    const std::string* className_ = nullptr;
    const std::string* name_ = nullptr;
    const std::string* id_ = nullptr;
    std::vector<LayoutProperty> properties_;
    std::vector<std::unique_ptr<const LayoutNodeTemplate>> nested_;
    const Dictionary* custom_ = nullptr;
    bool hasChildren_ = false;
    std::optional<Member> member_;
    std::optional<Selector> menuSelector_;
    std::optional<Selector> controlSelector_;
    std::vector<LayoutNodeTemplate> children_;
    mutable NodeLoader* loader_ = nullptr;
    mutable std::uint64_t loaderStamp_ = 0;
};

}  // namespace engine
