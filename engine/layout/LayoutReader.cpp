/*
 * Builds a node tree from a layout file or from bytes in memory. A read first loads the document
 * and, recursively, its includes, and starts building only when they have all loaded. Building
 * goes depth first: a node is created, gets its properties and bindings, then its children, then
 * its loaded callback. ReadState belongs to one read, DocumentBuild to one document within it, and
 * both are reached through members that are swapped in and restored, so reads and includes can
 * nest. A failed node makes the whole read return null.
 */
#include "engine/layout/LayoutReader.h"

#include <algorithm>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/base/ValueCast.h"
#include "engine/core/Director.h"
#include "engine/core/Node.h"
#include "engine/json/Json.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutDocumentStore.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/platform/FileLookupScope.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// Converts the three plain kinds a custom property may hold; numbers become doubles. Other kinds,
// such as arrays and dictionaries, give no value, and the caller skips them without a log line.
std::optional<LayoutValue> customValue(const Ref* value) {
    if (const auto* flag = valueCast<const Bool>(value)) return LayoutValue(flag->getValue());
    if (const auto* number = valueCast<const Number>(value)) return LayoutValue(number->doubleValue());
    if (const auto* text = valueCast<const String>(value)) return LayoutValue(text->getString());
    return std::nullopt;
}

}  // namespace

LayoutReader::LayoutReader(LoaderLibrary* library)
    : library_(library != nullptr ? library : LoaderLibrary::getShared()) {
    // Retains whichever library was chosen, the shared one included, so the release in the
    // destructor is always balanced.
    library_->retain();
}

LayoutReader::~LayoutReader() { library_->release(); }

Node* LayoutReader::readFile(const std::string& name, Ref* owner) {
    // With no parent size given, the window size is what the root's relative values are measured
    // against.
    return readFile(name, owner, Director::getInstance()->getWinSize());
}

Node* LayoutReader::readFile(const std::string& name, Ref* owner, const Size& parentSize) {
    return read(name, {}, true, owner, parentSize);
}

Node* LayoutReader::readData(std::string_view bytes, Ref* owner) {
    return readData(bytes, owner, Director::getInstance()->getWinSize());
}

Node* LayoutReader::readData(std::string_view bytes, Ref* owner, const Size& parentSize) {
    // The label stands in for a file name in log lines and in the list of layouts being loaded.
    return read("(data)", bytes, false, owner, parentSize);
}

Node* LayoutReader::read(const std::string& label, std::string_view text, bool isFile, Ref* owner,
                         const Size& parentSize) {
    // The sprites, fonts and animations of a layout name the same files over and over, also in
    // the reads and animations its nodes start while loading; this read looks each up once.
    FileLookupScope lookups;
    // A game callback may start another read on this reader; it gets its own state.
    ReadState state;
    Document document;
    // The state lives on this call's stack and the members just point at it, so the previous
    // values must be put back before returning.
    ReadState* outerState = std::exchange(state_, &state);
    Ref* outerOwner = std::exchange(owner_, owner);
    DocumentBuild* outerBuild = std::exchange(build_, nullptr);
    // Starts clean so an earlier failure does not stop this read; restoring it below keeps a
    // failure here from ending the outer read.
    const bool outerFailed = std::exchange(failed_, false);

    const bool outerOwnerAssignerKnown = std::exchange(ownerAssignerKnown_, false);
    // Saved without being cleared: while the flag is false the pointer is not used, and
    // assignerNamed fills it for the new owner.
    MemberAssigner* outerOwnerAssigner = ownerAssigner_;
    Node* root = nullptr;
    const bool loaded = isFile ? loadFile(label, document) : loadText(label, text, document);
    if (loaded) root = buildDocument(document, parentSize, nullptr);
    ownerAssignerKnown_ = outerOwnerAssignerKnown;
    ownerAssigner_ = outerOwnerAssigner;

    state_ = outerState;
    owner_ = outerOwner;
    build_ = outerBuild;
    failed_ = outerFailed;
    return root;
}

// --- Loading -------------------------------------------------------------------------------

bool LayoutReader::loadFile(const std::string& name, Document& document) {
    FileUtils* files = FileUtils::getInstance();
    // The extension is added here, so callers and includes name a layout without it.
    const std::string path = files->fullPathForFilename(name + ".layout");
    if (path.empty()) {
        log::error("layout '%s': file not found", name.c_str());
        return false;
    }
    std::shared_ptr<const LayoutDocument> parsed = LayoutDocumentStore::getInstance().findUnchanged(path);
    // The store is shared by readers that may use different libraries, so a document found there
    // may name a class this library lacks. Reading it again then parses against this library,
    // which reports the missing class.
    if (parsed == nullptr || !parsed->isBuildableWith(*library_)) parsed = readDocument(name, path);
    return parsed != nullptr && useParsed(name, std::move(parsed), document);
}

std::shared_ptr<const LayoutDocument> LayoutReader::readDocument(const std::string& name, const std::string& path) {
    const std::string text = FileUtils::getInstance()->getStringFromFile(path);
    if (text.empty()) {
        log::error("layout '%s': file cannot be read or is empty", name.c_str());
        return nullptr;
    }
    LayoutDocumentStore& store = LayoutDocumentStore::getInstance();
    std::shared_ptr<const LayoutDocument> parsed = store.find(path, text);
    // The bytes can match and still not suit this library; in that case the text is parsed again
    // instead of being returned.
    if (parsed != nullptr && parsed->isBuildableWith(*library_)) return parsed;
    std::string problem;
    parsed = LayoutDocument::parse(text, *library_, problem);
    if (parsed == nullptr) {
        log::error("layout '%s': %s", name.c_str(), problem.c_str());
        return nullptr;
    }
    // Reached only after a successful parse, so a broken file is tried again on the next read.
    store.keep(path, parsed);
    return parsed;
}

bool LayoutReader::loadText(const std::string& label, std::string_view text, Document& document) {
    std::string problem;
    // Bytes in memory have no path to be kept under, so they are parsed on every call and never
    // stored.
    std::shared_ptr<const LayoutDocument> parsed = LayoutDocument::parse(text, *library_, problem);
    if (parsed == nullptr) {
        log::error("layout '%s': %s", label.c_str(), problem.c_str());
        return false;
    }
    return useParsed(label, std::move(parsed), document);
}

bool LayoutReader::useParsed(const std::string& label, std::shared_ptr<const LayoutDocument> parsed,
                             Document& document) {
    document.parsed = std::move(parsed);
    // The name stays on the list while its includes load, which is what lets loadIncludes see a
    // cycle. It is taken off on failure too.
    state_->loading.push_back(label);
    const bool includesLoaded = loadIncludes(document.parsed->getIncludes());
    state_->loading.pop_back();
    return includesLoaded;
}

bool LayoutReader::loadIncludes(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        // An include shared by two layouts is loaded once. A layout enters this map only after its
        // own includes are done, so one still loading is not mistaken for a finished one.
        if (state_->includes.count(name) != 0) continue;
        // If "a" includes "b" and "b" includes "a", the list holds "a" and "b" when "a" comes up
        // again; it is found and the read fails instead of recursing forever.
        if (std::find(state_->loading.begin(), state_->loading.end(), name) != state_->loading.end()) {
            log::error("layout '%s': it includes itself", name.c_str());
            return false;
        }
        Document included;
        const bool loaded = loadFile(name, included);
        state_->includes.emplace(name, std::move(included));
        if (!loaded) return false;
    }
    return true;
}

// --- Building ------------------------------------------------------------------------------

Node* LayoutReader::buildDocument(const Document& document, const Size& parentSize, NodeLoader** rootLoader) {
    DocumentBuild build;
    build.document = &document;
    // An include is built in the middle of the outer document, so the outer build is set aside and
    // comes back once the included root is done. Ids, root members and timelines thus stay within
    // their own document.
    DocumentBuild* outerBuild = std::exchange(build_, &build);
    NodeLoader* loader = nullptr;
    Node* root = buildNode(document.parsed->getRoot(), nullptr, parentSize, &loader);
    build_ = outerBuild;
    if (root == nullptr) return nullptr;
    if (rootLoader != nullptr) *rootLoader = loader;
    const std::string autoplay = build.manager->getAutoplaySequenceName();
    // Starts only after the tree is complete and its timelines are bound. For an included layout
    // this happens before the including node's properties are applied to it.
    if (!autoplay.empty()) build.manager->runAnimationsForSequenceNamed(autoplay);
    return root;
}

Node* LayoutReader::buildNode(const LayoutNodeTemplate& description, Node* parent, const Size& parentSize,
                              NodeLoader** usedLoader) {
    // An include has no class of its own to look up, so it leaves before the loader is needed.
    if (description.isInclude()) return buildInclude(description, parentSize, usedLoader);
    NodeLoader* loader = description.loaderIn(*library_);
    if (loader == nullptr) {
        log::error("layout: class '%s' is not registered", description.getClassName().c_str());
        failed_ = true;
        return nullptr;
    }
    Node* node = loader->createNode(parent, this);
    if (node == nullptr) {
        log::error("layout: the loader of class '%s' made no node", description.getClassName().c_str());
        failed_ = true;
        return nullptr;
    }
    // The first node created becomes the document's root. This must happen before bindNode, since
    // a container property builds nodes through this same method and bindings may already ask for
    // the root.
    if (build_->root == nullptr) {
        build_->root = node;
        build_->manager = AnimationManager::create();
        build_->manager->setRootNode(node);
        node->setUserObject(build_->manager);
    }
    const bool isRoot = node == build_->root;
    // Properties come before children because children are measured against this node's content
    // size.
    if (!bindNode(node, *loader, description, parentSize) || !buildChildren(node, description)) return nullptr;
    // Timelines wait for the whole tree, since their tracks look up nodes by id and those ids are
    // recorded as nodes are bound.
    if (isRoot) bindTimelines();
    // Called after the children are built, so children hear of it before their parent. The node
    // has not yet been added to its own parent at this point.
    if (auto* listener = dynamic_cast<NodeLoadedListener*>(node)) listener->onNodeLoaded(node, loader);
    if (usedLoader != nullptr) *usedLoader = loader;
    return node;
}

// The included root is bound twice: first by its own document, then here with the including
// description, whose properties therefore apply last. By now `build_` is the outer document again,
// so the id and a "root" target given here belong to that one.
Node* LayoutReader::buildInclude(const LayoutNodeTemplate& description, const Size& parentSize,
                                 NodeLoader** usedLoader) {
    const std::string& includeName = description.getInclude();
    const auto included = state_->includes.find(includeName);
    NodeLoader* loader = nullptr;
    // A fresh tree is built for each use, though the parsed document is shared between uses.
    Node* node = included != state_->includes.end() && included->second.parsed != nullptr
                     ? buildDocument(included->second, parentSize, &loader)
                     : nullptr;
    if (node == nullptr) {
        failed_ = true;
        return nullptr;
    }
    if (description.hasChildren()) {
        log::warn("layout: the children of an include of '%s' are ignored", includeName.c_str());
    }
    // Uses the loader of the included layout's root, because the including description names no
    // class.
    if (!bindNode(node, *loader, description, parentSize)) return nullptr;
    if (usedLoader != nullptr) *usedLoader = loader;
    return node;
}

// Names, properties, member and selectors: what a node gets before its children.
bool LayoutReader::bindNode(Node* node, NodeLoader& loader, const LayoutNodeTemplate& description,
                            const Size& parentSize) {
    if (const std::string* name = description.getName()) node->setLayoutName(*name);
    // A repeated id replaces the earlier node, so the last one bound is the one timelines find.
    if (const std::string* id = description.getId()) build_->nodesById[*id] = node;
    NodeLoader::SwitchList switches;
    if (!description.getProperties().empty()) {
        switches = loader.applyProperties(node, description.getProperties(), NodeLoader::PropertyContext{parentSize, this});
        // A nested node may have failed inside the loader, whose result here is just the switch
        // list; the flag carries that failure out.
        if (failed_) return false;
    }
    applyCustomProperties(node, switches, description.getCustom());
    assignMember(node, description.getMember());
    resolveSelectors(node, loader, description);
    return true;
}

bool LayoutReader::buildChildren(Node* node, const LayoutNodeTemplate& description) {
    const std::vector<LayoutNodeTemplate>& children = description.getChildren();
    if (children.empty()) return true;
    node->reserveChildren(node->getChildrenCount() + children.size());
    for (const LayoutNodeTemplate& childDescription : children) {
        // The size is read anew for each child. A null child ends the loop, and the failure
        // travels up through the parents.
        Node* child = buildNode(childDescription, node, node->getContentSize(), nullptr);
        if (child == nullptr) return false;
        // The child already has its z order from its own properties, and passing it on keeps it.
        node->addChild(child, child->getLocalZOrder());
    }
    return true;
}

Node* LayoutReader::readNestedNode(const LayoutProperty& property, Node* parent, const Size& parentSize) {
    // There is no current document outside a build, so there would be nothing to hold ids or
    // resolve a "root" target.
    if (build_ == nullptr) {
        log::warn("layout: a nested node can only be read during a read");
        return nullptr;
    }
    // The usual path for a container, whose template was made during parsing.
    if (const LayoutNodeTemplate* nested = property.getNested()) return buildNode(*nested, parent, parentSize, nullptr);
    const auto* description = valueCast<const Dictionary>(property.getValue());
    // For other values the template is made on the spot; the temporary lives until buildNode
    // returns, which is as long as it is needed.
    return description != nullptr ? buildNode(LayoutNodeTemplate(*description), parent, parentSize, nullptr) : nullptr;
}

// --- Binding -------------------------------------------------------------------------------

void LayoutReader::applyCustomProperties(Node* node, const NodeLoader::SwitchList& switches, const Dictionary* custom) {
    if (switches.empty() && (custom == nullptr || custom->count() == 0)) return;
    auto* assigner = dynamic_cast<MemberAssigner*>(node);
    const auto offer = [&](const std::string& name, const LayoutValue& value) {
        // A node that is no MemberAssigner is treated like one that refuses the property: a
        // warning, and the read goes on.
        if (assigner == nullptr || !assigner->onAssignCustomProperty(node, name, value)) {
            log::warn("layout: custom property '%s' was not taken by its node", name.c_str());
        }
    };
    // Switches from "properties" are offered before the "custom" entries, so a name present in
    // both reaches the node twice, the custom value last.
    for (const auto& [name, value] : switches) offer(name, LayoutValue(value));
    if (custom == nullptr) return;
    for (const auto& [name, value] : *custom) {
        if (const std::optional<LayoutValue> converted = customValue(value)) offer(name, *converted);
    }
}

void LayoutReader::assignMember(Node* node, const LayoutNodeTemplate::Member* member) {
    if (member == nullptr) return;
    const std::string& name = *member->name;
    // Recorded on the node even if no target takes the member.
    node->setLayoutMemberName(name);
    Ref* target = targetNamed(member->target);
    MemberAssigner* assigner = assignerNamed(member->target);
    // No target and a target that refuses are logged apart; neither one fails the read.
    if (target == nullptr) {
        log::warn("layout: member '%s' has no %s to go to; left unset", name.c_str(), member->targetName->c_str());
    } else if (assigner == nullptr || !assigner->onAssignMember(target, name, node)) {
        log::warn("layout: the %s did not take member '%s'; left unset", member->targetName->c_str(), name.c_str());
    }
}

// A document's root, or the read's owner, takes most of its members, so each is asked what it is
// once.
MemberAssigner* LayoutReader::assignerNamed(LayoutNodeTemplate::Target target) {
    if (target == LayoutNodeTemplate::Target::ROOT) {
        // The separate flag lets a null answer be remembered too. It is kept per document, since
        // an include has a root of its own.
        if (!build_->rootAssignerKnown) {
            build_->rootAssigner = dynamic_cast<MemberAssigner*>(build_->root);
            build_->rootAssignerKnown = true;
        }
        return build_->rootAssigner;
    }
    if (target == LayoutNodeTemplate::Target::OWNER) {
        // The owner is the same for all documents of one read, so this answer is kept on the
        // reader and set aside by read() when another read nests.
        if (!ownerAssignerKnown_) {
            ownerAssigner_ = dynamic_cast<MemberAssigner*>(owner_);
            ownerAssignerKnown_ = true;
        }
        return ownerAssigner_;
    }
    return nullptr;
}

void LayoutReader::resolveSelectors(Node* node, const NodeLoader& loader, const LayoutNodeTemplate& description) {
    if (const LayoutNodeTemplate::Selector* binding = description.getMenuSelector()) {
        const std::string& name = binding->name;
        Ref* target = targetNamed(binding->target);
        // Casting a null target gives null, so a missing target and one that resolves nothing both
        // end in an empty callback and the same warning.
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        std::function<void(Ref*)> callback = resolver != nullptr ? resolver->onResolveMenuSelector(target, name)
                                                                 : std::function<void(Ref*)>();
        if (!callback) {
            log::warn("layout: menu selector '%s' of class '%s' was not resolved", name.c_str(),
                      description.getClassLabel());
        } else if (!loader.assignMenuSelector(node, callback)) {
            log::warn("layout: the %s kind takes no menu selector ('%s')", loader.getKindName(), name.c_str());
        }
    }
    if (const LayoutNodeTemplate::Selector* binding = description.getControlSelector()) {
        const std::string& name = binding->name;
        Ref* target = targetNamed(binding->target);
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        Control::Handler handler = resolver != nullptr ? resolver->onResolveControlSelector(target, name)
                                                       : Control::Handler();
        // The bits were already masked to the known events when the template was made.
        const auto events = static_cast<Control::EventType>(binding->events);
        if (!handler) {
            log::warn("layout: control selector '%s' of class '%s' was not resolved", name.c_str(),
                      description.getClassLabel());
        } else if (!loader.assignControlSelector(node, target, handler, events)) {
            log::warn("layout: the %s kind takes no control selector ('%s')", loader.getKindName(), name.c_str());
        }
    }
}

void LayoutReader::bindTimelines() {
    // Loops over copies on purpose: the parsed document is shared and constant, while nodes and
    // callbacks belong to this one build.
    for (LayoutTimeline timeline : build_->document->parsed->getTimelines()) {
        for (TimelineTrack& track : timeline.getTracks()) track.setNode(build_->nodesById[track.getNodeId()]);
        for (LayoutTimeline::Callback& callback : timeline.getCallbacks()) {
            Ref* target = targetNamed(LayoutNodeTemplate::targetOf(callback.target));
            auto* resolver = dynamic_cast<SelectorResolver*>(target);
            // Resolved once per build and stored in the copy; one left empty is logged, and the
            // timeline is still added.
            if (resolver != nullptr) callback.function = resolver->onResolveCallFunc(target, callback.selector);
            if (!callback.function) {
                log::warn("layout: callback '%s' of timeline '%s' was not resolved", callback.selector.c_str(),
                          timeline.getName().c_str());
            }
        }
        // Moved because the copy is not used again in this pass.
        build_->manager->addTimeline(std::move(timeline));
    }
}

// Null for NONE, and also for OWNER when the read was given no owner, so callers must check the
// result.
Ref* LayoutReader::targetNamed(LayoutNodeTemplate::Target target) const {
    if (target == LayoutNodeTemplate::Target::ROOT) return build_->root;
    if (target == LayoutNodeTemplate::Target::OWNER) return owner_;
    return nullptr;
}

}  // namespace engine
