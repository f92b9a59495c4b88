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

constexpr unsigned kDefaultControlEvents = static_cast<unsigned>(Control::EventType::TOUCH_UP_INSIDE);
constexpr unsigned kAllControlEvents = 0x1ff;

std::optional<LayoutValue> customValue(const Ref* value) {
    if (const auto* flag = valueCast<const Bool>(value)) return LayoutValue(flag->getValue());
    if (const auto* number = valueCast<const Number>(value)) return LayoutValue(number->doubleValue());
    if (const auto* text = valueCast<const String>(value)) return LayoutValue(text->getString());
    return std::nullopt;
}

const char* classOf(const Dictionary& description) {
    const String* className = description.getString("class");
    return className != nullptr ? className->getString().c_str() : "(include)";
}

}  // namespace

LayoutReader::LayoutReader(LoaderLibrary* library)
    : library_(library != nullptr ? library : LoaderLibrary::getShared()) {
    library_->retain();
}

LayoutReader::~LayoutReader() { library_->release(); }

Node* LayoutReader::readFile(const std::string& name, Ref* owner) {
    return readFile(name, owner, Director::getInstance()->getWinSize());
}

Node* LayoutReader::readFile(const std::string& name, Ref* owner, const Size& parentSize) {
    return read(name, {}, true, owner, parentSize);
}

Node* LayoutReader::readData(std::string_view bytes, Ref* owner) {
    return readData(bytes, owner, Director::getInstance()->getWinSize());
}

Node* LayoutReader::readData(std::string_view bytes, Ref* owner, const Size& parentSize) {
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
    ReadState* outerState = std::exchange(state_, &state);
    Ref* outerOwner = std::exchange(owner_, owner);
    DocumentBuild* outerBuild = std::exchange(build_, nullptr);
    const bool outerFailed = std::exchange(failed_, false);

    const bool outerOwnerAssignerKnown = std::exchange(ownerAssignerKnown_, false);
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
    const std::string path = files->fullPathForFilename(name + ".layout");
    if (path.empty()) {
        log::error("layout '%s': file not found", name.c_str());
        return false;
    }
    std::shared_ptr<const LayoutDocument> parsed = LayoutDocumentStore::getInstance().findUnchanged(path);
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
    if (parsed != nullptr && parsed->isBuildableWith(*library_)) return parsed;
    std::string problem;
    parsed = LayoutDocument::parse(text, *library_, problem);
    if (parsed == nullptr) {
        log::error("layout '%s': %s", name.c_str(), problem.c_str());
        return nullptr;
    }
    store.keep(path, parsed);
    return parsed;
}

bool LayoutReader::loadText(const std::string& label, std::string_view text, Document& document) {
    std::string problem;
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
    state_->loading.push_back(label);
    const bool includesLoaded = loadIncludes(document.parsed->getIncludes());
    state_->loading.pop_back();
    return includesLoaded;
}

bool LayoutReader::loadIncludes(const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (state_->includes.count(name) != 0) continue;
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
    DocumentBuild* outerBuild = std::exchange(build_, &build);
    NodeLoader* loader = nullptr;
    Node* root = buildNode(*document.parsed->getJson().getDictionary("root"), nullptr, parentSize, &loader);
    build_ = outerBuild;
    if (root == nullptr) return nullptr;
    if (rootLoader != nullptr) *rootLoader = loader;
    const std::string autoplay = build.manager->getAutoplaySequenceName();
    if (!autoplay.empty()) build.manager->runAnimationsForSequenceNamed(autoplay);
    return root;
}

// What a node's description holds, found in one pass over its entries.
struct LayoutReader::NodeFields {
    const Dictionary& description;
    bool hasInclude = false;
    bool hasName = false;
    bool hasId = false;
    bool hasChildren = false;
    const String* include = nullptr;
    const String* className = nullptr;
    const String* name = nullptr;
    const String* id = nullptr;
    const Dictionary* properties = nullptr;
    const Dictionary* custom = nullptr;
    const Dictionary* member = nullptr;
    const Dictionary* selector = nullptr;
    const Dictionary* control = nullptr;
    const Array* children = nullptr;

    explicit NodeFields(const Dictionary& of) : description(of) {
        for (const auto& [key, value] : of) {
            if (key == "class") {
                className = valueCast<const String>(value);
            } else if (key == "properties") {
                properties = valueCast<const Dictionary>(value);
            } else if (key == "children") {
                hasChildren = true;
                children = valueCast<const Array>(value);
            } else if (key == "name") {
                hasName = true;
                name = valueCast<const String>(value);
            } else if (key == "member") {
                member = valueCast<const Dictionary>(value);
            } else if (key == "include") {
                hasInclude = true;
                include = valueCast<const String>(value);
            } else if (key == "id") {
                hasId = true;
                id = valueCast<const String>(value);
            } else if (key == "custom") {
                custom = valueCast<const Dictionary>(value);
            } else if (key == "selector") {
                selector = valueCast<const Dictionary>(value);
            } else if (key == "control") {
                control = valueCast<const Dictionary>(value);
            }
        }
    }
    static const std::string& text(const String* value) {
        static const std::string kNone;
        return value != nullptr ? value->getString() : kNone;
    }
};

Node* LayoutReader::buildNode(const Dictionary& description, Node* parent, const Size& parentSize,
                              NodeLoader** usedLoader) {
    const NodeFields fields(description);
    if (fields.hasInclude) return buildInclude(fields, parentSize, usedLoader);
    const std::string& className = NodeFields::text(fields.className);
    NodeLoader* loader = library_->getLoader(className);
    if (loader == nullptr) {
        log::error("layout: class '%s' is not registered", className.c_str());
        failed_ = true;
        return nullptr;
    }
    Node* node = loader->createNode(parent, this);
    if (node == nullptr) {
        log::error("layout: the loader of class '%s' made no node", className.c_str());
        failed_ = true;
        return nullptr;
    }
    if (build_->root == nullptr) {
        build_->root = node;
        build_->manager = AnimationManager::create();
        build_->manager->setRootNode(node);
        node->setUserObject(build_->manager);
    }
    const bool isRoot = node == build_->root;
    if (!bindNode(node, *loader, fields, parentSize) || !buildChildren(node, fields.children)) return nullptr;
    if (isRoot) bindTimelines();
    if (auto* listener = dynamic_cast<NodeLoadedListener*>(node)) listener->onNodeLoaded(node, loader);
    if (usedLoader != nullptr) *usedLoader = loader;
    return node;
}

Node* LayoutReader::buildInclude(const NodeFields& fields, const Size& parentSize, NodeLoader** usedLoader) {
    const std::string& includeName = NodeFields::text(fields.include);
    const auto included = state_->includes.find(includeName);
    NodeLoader* loader = nullptr;
    Node* node = included != state_->includes.end() && included->second.parsed != nullptr
                     ? buildDocument(included->second, parentSize, &loader)
                     : nullptr;
    if (node == nullptr) {
        failed_ = true;
        return nullptr;
    }
    if (fields.hasChildren) {
        log::warn("layout: the children of an include of '%s' are ignored", includeName.c_str());
    }
    if (!bindNode(node, *loader, fields, parentSize)) return nullptr;
    if (usedLoader != nullptr) *usedLoader = loader;
    return node;
}

// Names, properties, member and selectors: what a node gets before its children.
bool LayoutReader::bindNode(Node* node, NodeLoader& loader, const NodeFields& fields, const Size& parentSize) {
    if (fields.hasName) node->setLayoutName(NodeFields::text(fields.name));
    if (fields.hasId) build_->nodesById[NodeFields::text(fields.id)] = node;
    NodeLoader::SwitchList switches;
    if (fields.properties != nullptr) {
        switches = loader.applyProperties(node, *fields.properties, NodeLoader::PropertyContext{parentSize, this});
        if (failed_) return false;
    }
    applyCustomProperties(node, switches, fields.custom);
    assignMember(node, fields.member);
    resolveSelectors(node, loader, fields);
    return true;
}

bool LayoutReader::buildChildren(Node* node, const Array* children) {
    if (children == nullptr) return true;
    node->reserveChildren(node->getChildrenCount() + children->count());
    for (std::size_t i = 0; i < children->count(); ++i) {
        const Dictionary* childDescription = children->getDictionary(i);
        Node* child = childDescription != nullptr
                          ? buildNode(*childDescription, node, node->getContentSize(), nullptr)
                          : nullptr;
        if (child == nullptr) return false;
        node->addChild(child, child->getLocalZOrder());
    }
    return true;
}

Node* LayoutReader::readNestedNode(const Dictionary& description, Node* parent, const Size& parentSize) {
    if (build_ == nullptr) {
        log::warn("layout: a nested node can only be read during a read");
        return nullptr;
    }
    return buildNode(description, parent, parentSize, nullptr);
}

// --- Binding -------------------------------------------------------------------------------

void LayoutReader::applyCustomProperties(Node* node, const NodeLoader::SwitchList& switches, const Dictionary* custom) {
    if (switches.empty() && (custom == nullptr || custom->count() == 0)) return;
    auto* assigner = dynamic_cast<MemberAssigner*>(node);
    const auto offer = [&](const std::string& name, const LayoutValue& value) {
        if (assigner == nullptr || !assigner->onAssignCustomProperty(node, name, value)) {
            log::warn("layout: custom property '%s' was not taken by its node", name.c_str());
        }
    };
    for (const auto& [name, value] : switches) offer(name, LayoutValue(value));
    if (custom == nullptr) return;
    for (const auto& [name, value] : *custom) {
        if (const std::optional<LayoutValue> converted = customValue(value)) offer(name, *converted);
    }
}

void LayoutReader::assignMember(Node* node, const Dictionary* member) {
    if (member == nullptr) return;
    const String* nameValue = member->getString("name");
    const String* targetValue = member->getString("target");
    static const std::string kNone;
    const std::string& name = nameValue != nullptr ? nameValue->getString() : kNone;
    const std::string& targetName = targetValue != nullptr ? targetValue->getString() : kNone;
    node->setLayoutMemberName(name);
    Ref* target = targetNamed(targetName);
    MemberAssigner* assigner = assignerNamed(targetName);
    if (target == nullptr) {
        log::warn("layout: member '%s' has no %s to go to; left unset", name.c_str(), targetName.c_str());
    } else if (assigner == nullptr || !assigner->onAssignMember(target, name, node)) {
        log::warn("layout: the %s did not take member '%s'; left unset", targetName.c_str(), name.c_str());
    }
}

// A document's root, or the read's owner, takes most of its members, so each is asked what it is
// once.
MemberAssigner* LayoutReader::assignerNamed(const std::string& target) {
    if (target == "root") {
        if (!build_->rootAssignerKnown) {
            build_->rootAssigner = dynamic_cast<MemberAssigner*>(build_->root);
            build_->rootAssignerKnown = true;
        }
        return build_->rootAssigner;
    }
    if (target == "owner") {
        if (!ownerAssignerKnown_) {
            ownerAssigner_ = dynamic_cast<MemberAssigner*>(owner_);
            ownerAssignerKnown_ = true;
        }
        return ownerAssigner_;
    }
    return nullptr;
}

void LayoutReader::resolveSelectors(Node* node, const NodeLoader& loader, const NodeFields& fields) {
    const Dictionary& description = fields.description;
    if (const Dictionary* binding = fields.selector) {
        const std::string name = binding->stringValue("selector");
        Ref* target = targetNamed(binding->stringValue("target"));
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        std::function<void(Ref*)> callback = resolver != nullptr ? resolver->onResolveMenuSelector(target, name)
                                                                 : std::function<void(Ref*)>();
        if (!callback) {
            log::warn("layout: menu selector '%s' of class '%s' was not resolved", name.c_str(), classOf(description));
        } else if (!loader.assignMenuSelector(node, callback)) {
            log::warn("layout: the %s kind takes no menu selector ('%s')", loader.getKindName(), name.c_str());
        }
    }
    if (const Dictionary* binding = fields.control) {
        const std::string name = binding->stringValue("selector");
        Ref* target = targetNamed(binding->stringValue("target"));
        auto* resolver = dynamic_cast<SelectorResolver*>(target);
        Control::Handler handler = resolver != nullptr ? resolver->onResolveControlSelector(target, name)
                                                       : Control::Handler();
        const auto events = static_cast<Control::EventType>(
            static_cast<unsigned>(binding->intValue("events", static_cast<int>(kDefaultControlEvents))) &
            kAllControlEvents);
        if (!handler) {
            log::warn("layout: control selector '%s' of class '%s' was not resolved", name.c_str(),
                      classOf(description));
        } else if (!loader.assignControlSelector(node, target, handler, events)) {
            log::warn("layout: the %s kind takes no control selector ('%s')", loader.getKindName(), name.c_str());
        }
    }
}

void LayoutReader::bindTimelines() {
    for (LayoutTimeline timeline : build_->document->parsed->getTimelines()) {
        for (TimelineTrack& track : timeline.getTracks()) track.setNode(build_->nodesById[track.getNodeId()]);
        for (LayoutTimeline::Callback& callback : timeline.getCallbacks()) {
            Ref* target = targetNamed(callback.target);
            auto* resolver = dynamic_cast<SelectorResolver*>(target);
            if (resolver != nullptr) callback.function = resolver->onResolveCallFunc(target, callback.selector);
            if (!callback.function) {
                log::warn("layout: callback '%s' of timeline '%s' was not resolved", callback.selector.c_str(),
                          timeline.getName().c_str());
            }
        }
        build_->manager->addTimeline(std::move(timeline));
    }
}

Ref* LayoutReader::targetNamed(const std::string& target) const {
    if (target == "root") return build_->root;
    if (target == "owner") return owner_;
    return nullptr;
}

}  // namespace engine
