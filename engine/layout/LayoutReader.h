#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/base/Size.h"
#include "engine/layout/LayoutNodeTemplate.h"
#include "engine/layout/LayoutTimeline.h"

namespace engine {

class AnimationManager;
class Dictionary;
class LayoutDocument;
class LayoutProperty;
class LoaderLibrary;
class MemberAssigner;
class Node;
class NodeLoader;
class Ref;

// Builds node trees from ".layout" files (JSON, format 1). For each node, in this order: the
// loader's createNode; the standard properties, then the custom ones offered to the node; the
// member handed to the root or the owner; the menu or control selector resolved by that target;
// the children, read and added in file order; and onNodeLoaded once the subtree is complete, so
// the root hears last. The root is made first and gets the document's animation manager as its
// user object; timeline callbacks are resolved just before the root's onNodeLoaded, and an
// autoplay timeline starts after it. A read that fails gives null and one engine error line.
// Main thread only.
class LayoutReader {
public:
    // Retains the library; null means the shared one.
    explicit LayoutReader(LoaderLibrary* library = nullptr);
    ~LayoutReader();
    LayoutReader(const LayoutReader&) = delete;
    LayoutReader& operator=(const LayoutReader&) = delete;

    // `name` is found through the search paths with ".layout" appended. Positions and sizes in
    // percent of the root are taken of `parentSize` (the window size when not given). The root is
    // autoreleased.
    Node* readFile(const std::string& name, Ref* owner = nullptr);
    Node* readFile(const std::string& name, Ref* owner, const Size& parentSize);
    Node* readData(std::string_view bytes, Ref* owner = nullptr);
    Node* readData(std::string_view bytes, Ref* owner, const Size& parentSize);

    LoaderLibrary* getLibrary() const { return library_; }
    // The owner of the read in progress, or null.
    Ref* getOwner() const { return owner_; }

    // For loaders whose properties hold node objects: reads the one `property` holds, with the
    // whole binding order, as part of the read in progress. Null when it fails (or the value is
    // no object), which fails the read.
    Node* readNestedNode(const LayoutProperty& property, Node* parent, const Size& parentSize);

private:
    struct Document {
        std::shared_ptr<const LayoutDocument> parsed;  // null when it could not be loaded
    };
    // What one top-level read knows: the documents it has loaded.
    struct ReadState {
        std::map<std::string, Document> includes;
        std::vector<std::string> loading;  // the include chain being loaded, for cycles
    };
    // The document whose tree is being built.
    struct DocumentBuild {
        const Document* document = nullptr;
        Node* root = nullptr;
        AnimationManager* manager = nullptr;
        std::unordered_map<std::string, Node*> nodesById;
        bool rootAssignerKnown = false;
        MemberAssigner* rootAssigner = nullptr;
    };

    Node* read(const std::string& label, std::string_view text, bool isFile, Ref* owner, const Size& parentSize);
    bool loadFile(const std::string& name, Document& document);
    // The document the bytes at `path` hold, parsed anew unless the store has them; null (and
    // an error line) when unreadable or invalid.
    std::shared_ptr<const LayoutDocument> readDocument(const std::string& name, const std::string& path);
    bool loadText(const std::string& label, std::string_view text, Document& document);
    bool useParsed(const std::string& label, std::shared_ptr<const LayoutDocument> parsed, Document& document);
    bool loadIncludes(const std::vector<std::string>& names);

    Node* buildDocument(const Document& document, const Size& parentSize, NodeLoader** rootLoader);
    Node* buildNode(const LayoutNodeTemplate& description, Node* parent, const Size& parentSize,
                    NodeLoader** usedLoader);
    Node* buildInclude(const LayoutNodeTemplate& description, const Size& parentSize, NodeLoader** usedLoader);
    bool bindNode(Node* node, NodeLoader& loader, const LayoutNodeTemplate& description, const Size& parentSize);
    bool buildChildren(Node* node, const LayoutNodeTemplate& description);

    void applyCustomProperties(Node* node, const std::vector<std::pair<std::string, bool>>& switches,
                               const Dictionary* custom);
    void assignMember(Node* node, const LayoutNodeTemplate::Member* member);
    void resolveSelectors(Node* node, const NodeLoader& loader, const LayoutNodeTemplate& description);
    void bindTimelines();
    Ref* targetNamed(LayoutNodeTemplate::Target target) const;
    MemberAssigner* assignerNamed(LayoutNodeTemplate::Target target);

    LoaderLibrary* library_ = nullptr;
    Ref* owner_ = nullptr;
    ReadState* state_ = nullptr;
    DocumentBuild* build_ = nullptr;
    bool failed_ = false;
    // What the owner of the read in progress is as an assigner, once asked.
    bool ownerAssignerKnown_ = false;
    MemberAssigner* ownerAssigner_ = nullptr;
};

}  // namespace engine
