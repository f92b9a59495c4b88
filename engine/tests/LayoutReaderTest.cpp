/*
 * Checks how a layout document becomes a node tree: which properties each kind applies, in what
 * order nodes are created, bound and announced, and how failures end a read. Recording nodes keep
 * the custom properties offered to them, while probe nodes, their loader and an owner append their
 * calls to one shared trace that is compared as a whole. Each test registers its loaders in a
 * library, reads a file or text through a reader, and then inspects the tree, the trace and the
 * log. Warnings leave the read going; an error yields null.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Layer.h"
#include "engine/core/LayerColor.h"
#include "engine/layout/AnimationManager.h"
#include "engine/layout/ControlButtonLoader.h"
#include "engine/layout/LabelLoader.h"
#include "engine/layout/LayerColorLoader.h"
#include "engine/layout/LayerLoader.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/MenuItemImageLoader.h"
#include "engine/layout/MenuLoader.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoader.h"
#include "engine/layout/Scale9SpriteLoader.h"
#include "engine/layout/ScrollViewLoader.h"
#include "engine/layout/SelectorResolver.h"
#include "engine/layout/SpriteLoader.h"
#include "engine/platform/include/android/log.h"
#include "engine/testing/Finders.h"
#include "engine/testing/LogView.h"
#include "engine/tests/LayoutFixture.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"

namespace {

using namespace engine;  // NOLINT: the test names many engine types
namespace et = engine::testing;
using Trace = std::vector<std::string>;

// Counts error priority only, so warnings about dropped properties or unset members do not show up
// here.
std::size_t errorLines() { return et::LogView().lines("", ANDROID_LOG_ERROR).size(); }

// A node of kind T that records the custom properties offered to it.
template <class T>
class Recording : public T, public MemberAssigner {
public:
    // Declines members, since this type is here only for custom properties.
    bool onAssignMember(Ref*, const std::string&, Node*) override { return false; }
    bool onAssignCustomProperty(Ref*, const std::string& name, const LayoutValue& value) override {
        // Booleans are written out and other kinds of value become "?", so a wrongly offered
        // string would still show in the list.
        offered.push_back(name + "=" + (value.isBool() ? (value.asBool() ? "true" : "false") : "?"));
        return true;
    }
    Trace offered;
};

// A game loader deriving from a kind, as games write them.
template <class Kind, class T>
class RecordingLoader : public Kind {
public:
    Node* createNode(Node*, LayoutReader*) override { return engine::create<Recording<T>>(); }
};

// The button needs a label and a background argument on creation, which the general template
// cannot pass because it creates its node without arguments.
class RecordingButtonLoader : public ControlButtonLoader {
public:
    Node* createNode(Node*, LayoutReader*) override {
        return engine::create<Recording<ControlButton>>(Label::createWithSystemFont("", "", 12), nullptr);
    }
};

// As with the button, creation takes an argument, here the view size. It starts at zero, so the
// size checked later must have come from the layout.
class RecordingScrollViewLoader : public ScrollViewLoader {
public:
    Node* createNode(Node*, LayoutReader*) override { return engine::create<Recording<ScrollView>>(Size::ZERO); }
};

// The cast is to a reference, so a node not built by the recording loader throws instead of
// passing as one with nothing offered. The result refers into the node and is valid only as long
// as the node lives.
template <class T>
const Trace& offeredTo(Node* node) {
    return dynamic_cast<Recording<T>&>(*node).offered;
}

// One node kind with a loader that records. The properties are bare JSON members because the test
// splices them into a document, and kindName is the wording expected in the warning about an
// unhandled property.
struct KindCase {
    std::string className;
    std::string kindName;
    std::function<NodeLoader*()> makeLoader;
    std::string handledProperties;  // JSON members
    std::function<void(Node*)> expectApplied;
    std::function<const Trace&(Node*)> offered;
};

class LayoutReaderTest : public et::LayoutFixture {};

TEST_F(LayoutReaderTest, EachKindAppliesItsPropertiesOffersSwitchesAndDropsTheRest) {
    // Puts a frame of known size into the cache, so the kinds that take a frame name can be
    // checked by size without an image file.
    SpriteFrameCache::getInstance()->addSpriteFrame(
        SpriteFrame::createWithTexture(Texture::create(64, 32, "atlas.png"), Rect(0, 0, 64, 32)), "hero.png");
    const std::vector<KindCase> cases = {
        {"Node", "node", [] { return new RecordingLoader<NodeLoader, Node>(); }, R"("rotation": 30, "tag": 4)",
         [](Node* n) {
             EXPECT_EQ(n->getRotation(), 30);
             EXPECT_EQ(n->getTag(), 4);
         },
         offeredTo<Node>},
        {"Layer", "layer", [] { return new RecordingLoader<LayerLoader, Layer>(); }, R"("touchEnabled": true)",
         [](Node* n) { EXPECT_TRUE(dynamic_cast<Layer*>(n)->isTouchEnabled()); }, offeredTo<Layer>},
        {"LayerColor", "colour layer", [] { return new RecordingLoader<LayerColorLoader, LayerColor>(); },
         R"("color": [10, 20, 30], "opacity": 128, "accelerometerEnabled": true)",
         [](Node* n) {
             EXPECT_EQ(n->getColor(), Color3B(10, 20, 30));
             EXPECT_EQ(n->getOpacity(), 128);
             EXPECT_TRUE(dynamic_cast<Layer*>(n)->isAccelerometerEnabled());
         },
         offeredTo<LayerColor>},
        {"Sprite", "sprite", [] { return new RecordingLoader<SpriteLoader, Sprite>(); },
         R"("frame": "hero.png", "flipX": true)",
         [](Node* n) {
             EXPECT_EQ(n->getContentSize(), Size(64, 32));
             EXPECT_TRUE(dynamic_cast<Sprite*>(n)->isFlippedX());
         },
         offeredTo<Sprite>},
        {"ScrollView", "scroll view", [] { return new RecordingScrollViewLoader(); },
         R"("size": [200, "50%"], "direction": "vertical", "bounce": false,
            "container": {"class": "Node", "name": "content", "properties": {"size": ["100%", 900]}})",
         [](Node* n) {
             auto* view = dynamic_cast<ScrollView*>(n);
             // The width is absolute and the height is half of the 300 passed to the read, which
             // gives 150.
             EXPECT_EQ(view->getViewSize(), Size(200, 150));
             EXPECT_EQ(view->getDirection(), ScrollView::Direction::VERTICAL);
             EXPECT_FALSE(view->isBounceable());
             EXPECT_EQ(view->getContainer()->getLayoutName(), "content");
             // The content size is that of the container, whose "100%" is taken of the view width
             // of 200 and not of the 400 given to the read.
             EXPECT_EQ(view->getContentSize(), Size(200, 900));
         },
         offeredTo<ScrollView>},
        {"MenuItemImage", "image menu item", [] { return new RecordingLoader<MenuItemImageLoader, MenuItemImage>(); },
         R"("normal": "hero.png", "enabled": false)",
         [](Node* n) {
             auto* item = dynamic_cast<MenuItemImage*>(n);
             EXPECT_FALSE(item->isEnabled());
             ASSERT_NE(item->getNormalImage(), nullptr);
             EXPECT_EQ(item->getNormalImage()->getContentSize(), Size(64, 32));
         },
         offeredTo<MenuItemImage>},
        {"Label", "label", [] { return new RecordingLoader<LabelLoader, Label>(); },
         R"("text": "Hello", "font": "Arial", "fontSize": 20, "hAlign": "center")",
         [](Node* n) {
             auto* label = dynamic_cast<Label*>(n);
             EXPECT_EQ(label->getString(), "Hello");
             EXPECT_EQ(label->getSystemFontName(), "Arial");
             EXPECT_EQ(label->getSystemFontSize(), 20);
             EXPECT_EQ(label->getHorizontalAlignment(), TextHAlignment::CENTER);
         },
         offeredTo<Label>},
        {"Scale9Sprite", "scale-9", [] { return new RecordingLoader<Scale9SpriteLoader, Scale9Sprite>(); },
         R"("frame": "hero.png", "insets": [4, 2, 6, 8], "preferredSize": [80, 40])",
         [](Node* n) {
             auto* sprite = dynamic_cast<Scale9Sprite*>(n);
             EXPECT_EQ(sprite->getPreferredSize(), Size(80, 40));
             // The insets are distances from the edges, while the getter gives the stretchable
             // middle: 64 - 4 - 6 = 54 wide and 32 - 2 - 8 = 22 high, starting at (4, 2).
             EXPECT_EQ(sprite->getCapInsets(), Rect(4, 2, 54, 22));
         },
         offeredTo<Scale9Sprite>},
        {"ControlButton", "control button", [] { return new RecordingButtonLoader(); },
         R"("titles": {"normal": "OK", "highlighted": "Go"}, "zoomOnTouchDown": false)",
         [](Node* n) {
             auto* button = dynamic_cast<ControlButton*>(n);
             EXPECT_EQ(button->getTitleForState(Control::State::NORMAL), "OK");
             EXPECT_EQ(button->getTitleForState(Control::State::HIGHLIGHTED), "Go");
             EXPECT_FALSE(button->getZoomOnTouchDown());
         },
         offeredTo<ControlButton>},
        {"Menu", "menu", [] { return new RecordingLoader<MenuLoader, Menu>(); },
         R"("enabled": false, "touchEnabled": true)",
         [](Node* n) {
             EXPECT_FALSE(dynamic_cast<Menu*>(n)->isEnabled());
             // A menu accepts the properties of a layer as well as its own.
             EXPECT_TRUE(dynamic_cast<Layer*>(n)->isTouchEnabled());
         },
         offeredTo<Menu>},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.className);
        et::LogView().clear();
        // A new library for each case keeps the replaced loader of one kind away from the next.
        LoaderLibrary* library = LoaderLibrary::create();
        library->registerDefaultLoaders();
        NodeLoader* loader = c.makeLoader();
        // Takes the place of the default loader for this class name, so the layout can use the
        // ordinary class and still get a recording node.
        library->registerLoader(c.className, loader);
        loader->release();
        LayoutReader reader(library);
        // Adds two properties that no kind knows: a boolean, which should be offered to the node
        // as a custom switch, and a string, which should be dropped with a warning.
        const std::string text = R"({"format": 1, "root": {"class": ")" + c.className + R"(", "properties": {)" +
                                 c.handledProperties + R"(, "glow": true, "mystery": "abc"}}})";
        Node* root = reader.readData(text, nullptr, Size(400, 300));
        ASSERT_NE(root, nullptr);
        c.expectApplied(root);
        // Exactly one entry: the properties the kind handled itself must not be offered a second
        // time, and the string must not be offered at all.
        EXPECT_EQ(c.offered(root), Trace{"glow=true"});
        EXPECT_TRUE(et::LogView().contains("property 'mystery' is not handled by the " + c.kindName + " kind"));
        EXPECT_FALSE(et::LogView().contains("property 'glow' is not handled"));
        EXPECT_EQ(errorLines(), 0u);
    }
}

TEST_F(LayoutReaderTest, DefaultLibraryHasEveryEngineClassAndCopiesRetainTheirLoaders) {
    LoaderLibrary* shared = LoaderLibrary::getShared();
    for (const char* name : {"Node", "Layer", "LayerColor", "Sprite", "ScrollView", "MenuItemImage", "Label",
                             "Scale9Sprite", "ControlButton", "Menu"}) {
        EXPECT_NE(shared->getLoader(name), nullptr) << name;
    }
    // A library made with create() starts empty; the engine classes come only with
    // registerDefaultLoaders().
    EXPECT_EQ(LoaderLibrary::create()->getLoader("Node"), nullptr);

    LoaderLibrary* library = LoaderLibrary::create();
    NodeLoader* first = NodeLoader::create();
    NodeLoader* second = NodeLoader::create();
    library->registerLoader("Thing", first);
    library->registerLoader("Thing", second);
    EXPECT_EQ(library->getLoader("Thing"), second);
    EXPECT_EQ(first->getReferenceCount(), 1u);  // released on replacement; the pool holds the last
    LoaderLibrary* copy = library->copy();
    EXPECT_EQ(copy->getLoader("Thing"), second);
    // Three holders: the autorelease pool, the library and its copy. Copying shares the loader
    // object but takes a reference of its own.
    EXPECT_EQ(second->getReferenceCount(), 3u);
    EXPECT_TRUE(library->unregisterLoader("Thing"));
    // The second attempt finds nothing to remove and says so by returning false.
    EXPECT_FALSE(library->unregisterLoader("Thing"));
    EXPECT_EQ(library->getLoader("Thing"), nullptr);
    // Removing the entry from the original leaves the copy's entry in place.
    EXPECT_EQ(copy->getLoader("Thing"), second);
}

// --- Binding order -------------------------------------------------------------------------

Trace* trace = nullptr;

// Stands in for the object that a layout binds to when a target is "owner". It traces each member
// before deciding on it, and refuses the one named "declined" so that tests can provoke a refusal.
class Owner : public Ref, public MemberAssigner, public SelectorResolver {
public:
    bool init() { return true; }
    bool onAssignMember(Ref*, const std::string& member, Node* node) override {
        trace->push_back("owner member " + member + "=" + node->getLayoutName());
        if (member == "declined") return false;
        members.push_back(node);
        return true;
    }
    std::function<void(Ref*)> onResolveMenuSelector(Ref*, const std::string& name) override {
        trace->push_back("owner menu " + name);
        // An empty function would count as unresolved, so this gives one that can be called but
        // does nothing.
        return [](Ref*) {};
    }
    // Accepted nodes in the order they arrived, held as plain pointers. They keep nothing alive,
    // so they may be used only while the tree exists.
    std::vector<Node*> members;
};

// A node that traces each step the reader takes with it and can itself be the "root" target for
// members, control selectors and timeline callbacks. It does not override the menu selector hook,
// which the test of unresolved selectors relies on.
class ProbeNode : public Node, public MemberAssigner, public SelectorResolver, public NodeLoadedListener {
public:
    // Marks the moment at which properties are applied. The layout name is part of the entry, so
    // it has to be set on the node before its properties are.
    void setPosition(float x, float y) override {
        trace->push_back("position " + getLayoutName());
        Node::setPosition(x, y);
    }
    // Overridden to show that the reader leaves setName alone: a call would add an entry and break
    // the exact comparison of the trace.
    void setName(const std::string& name) override {
        trace->push_back("setName " + name);
        Node::setName(name);
    }
    bool onAssignMember(Ref*, const std::string& member, Node* node) override {
        trace->push_back(getLayoutName() + " member " + member + "=" + node->getLayoutName());
        return member != "declined";
    }
    bool onAssignCustomProperty(Ref*, const std::string& name, const LayoutValue& value) override {
        // The animation manager is stored as the user object of a document's root. Recording
        // whether it is there already shows that custom properties can rely on it.
        const bool managerSet = dynamic_cast<AnimationManager*>(getUserObject()) != nullptr;
        // std::to_string writes six decimals, so level 3 appears as "level=3.000000". A value that
        // is no number would show as -1.
        trace->push_back("custom " + getLayoutName() + " " + name + "=" + std::to_string(value.asNumber(-1)) +
                         (managerSet ? " (manager set)" : ""));
        return true;
    }
    std::function<void(Ref*, Control::EventType)> onResolveControlSelector(Ref*, const std::string& name) override {
        trace->push_back(getLayoutName() + " control " + name);
        return [](Ref*, Control::EventType) {};
    }
    std::function<void(Node*)> onResolveCallFunc(Ref*, const std::string& name) override {
        trace->push_back(getLayoutName() + " callfunc " + name);
        return [](Node*) {};
    }
    void onNodeLoaded(Node*, NodeLoader*) override { trace->push_back("loaded " + getLayoutName()); }
};

class ProbeLoader : public NodeLoader {
public:
    Node* createNode(Node* parent, LayoutReader*) override {
        // The new node has no name yet, so the entry tells only the parent, with "-" when there is
        // none.
        trace->push_back("create under " + (parent != nullptr ? parent->getLayoutName() : std::string("-")));
        return engine::create<ProbeNode>();
    }
    // Traces the binding and reports success without connecting anything, which lets a plain node
    // carry a menu selector. Its entry comes after the one of the target that resolved the name.
    bool assignMenuSelector(Node* node, const std::function<void(Ref*)>&) const override {
        trace->push_back("menu bound " + node->getLayoutName());
        return true;
    }
    bool assignControlSelector(Node* node, void*, const Control::Handler&, Control::EventType events) const override {
        // The event mask is traced as a number, so "events": 1 in the layout ends as "control
        // bound C 1".
        trace->push_back("control bound " + node->getLayoutName() + " " +
                         std::to_string(static_cast<unsigned>(events)));
        return true;
    }
};

class BindingTest : public et::LayoutFixture {
protected:
    void SetUp() override {
        // Sends the shared trace to this test's own list. The probes and the owner use the pointer
        // without checking it, so layouts with them may be read only between this line and
        // TearDown.
        trace = &events;
        library = LoaderLibrary::create();
        library->registerDefaultLoaders();
        auto* loader = new ProbeLoader();
        library->registerLoader("Probe", loader);
        loader->release();
    }
    void TearDown() override { trace = nullptr; }

    Trace events;
    LoaderLibrary* library = nullptr;
};

// A, B and C form the three levels, with D beside B. Members and selectors deliberately mix the
// owner and root targets, so that the trace also shows which object was asked.
TEST_F(BindingTest, ThreeLevelTreeBindsInOrderWithRootAndOwnerTargets) {
    writeLayout("Screen", R"({"format": 1,
      "root": {"class": "Probe", "name": "A", "member": {"name": "screen", "target": "owner"},
        "properties": {"position": [1, 2]}, "custom": {"level": 3},
        "children": [
          {"class": "Probe", "name": "B", "member": {"name": "panel", "target": "root"},
           "properties": {"position": [0, 0], "z": 2}, "selector": {"selector": "onTap", "target": "owner"},
           "children": [
             {"class": "Probe", "name": "C", "member": {"name": "icon", "target": "owner"},
              "control": {"selector": "onPush", "target": "root", "events": 1}}]},
          {"class": "Probe", "name": "D", "properties": {"z": -1}}]},
      "timelines": [{"name": "Intro", "duration": 1, "callbacks": [{"t": 0.5, "selector": "onHalf", "target": "root"}]}]})");
    Owner* owner = engine::create<Owner>();
    LayoutReader reader(library);
    Node* root = reader.readFile("Screen", owner);
    ASSERT_NE(root, nullptr);

    // Each node is created, gets its properties, custom values, member and selectors, and only
    // then are its children built; "loaded" follows once they are complete. Timeline callbacks are
    // resolved after the whole tree but before the root is announced, so A can use its animations
    // in onNodeLoaded. B's binding thus comes before C exists, and a resolver must not expect the
    // children.
    const Trace expected = {
        "create under -", "position A", "custom A level=3.000000 (manager set)", "owner member screen=A",
        "create under A", "position B", "A member panel=B", "owner menu onTap", "menu bound B",
        "create under B", "owner member icon=C", "A control onPush", "control bound C 1", "loaded C", "loaded B",
        "create under A", "loaded D",
        "A callfunc onHalf", "loaded A",
    };
    EXPECT_EQ(events, expected);
    ASSERT_EQ(root->getChildrenCount(), 2u);
    EXPECT_EQ(root->getChildren()[0]->getLayoutName(), "D");  // z -1 sorts first
    EXPECT_EQ(root->getChildren()[1]->getLocalZOrder(), 2);
    EXPECT_EQ(owner->members.size(), 2u);
    // The owner took A first and C second, so index 1 is the icon.
    EXPECT_EQ(et::findByMember(root, "icon"), owner->members[1]);
    EXPECT_EQ(root->getName(), "");  // layout names never reach setName
}

// No owner is passed to the read, so a member aimed at it has nowhere to go. That, a refusal by
// the root and an unresolved selector must each leave a warning while the tree is still built.
TEST_F(BindingTest, DeclinedOrMissingTargetWarnsAndLeavesTheMemberUnset) {
    const std::string text = R"({"format": 1, "root": {"class": "Probe", "name": "A", "children": [
        {"class": "Probe", "name": "B", "member": {"name": "declined", "target": "root"}},
        {"class": "Probe", "name": "C", "member": {"name": "orphan", "target": "owner"}},
        {"class": "Sprite", "member": {"name": "plain", "target": "root"},
         "selector": {"selector": "onTap", "target": "root"}}]}})";
    LayoutReader reader(library);
    Node* root = reader.readData(text);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(et::LogView().contains("the root did not take member 'declined'"));
    EXPECT_TRUE(et::LogView().contains("member 'orphan' has no owner"));
    // The root does take the member "plain" of this sprite, but gives no function for the menu
    // selector, so only the selector is reported.
    EXPECT_TRUE(et::LogView().contains("menu selector 'onTap' of class 'Sprite' was not resolved"));
    // The member name stays on the node even if no object took it, so finders still reach the
    // node.
    EXPECT_EQ(et::findByMember(root, "orphan")->getLayoutName(), "C");
    // All three problems are warnings; an error would have meant a null root.
    EXPECT_EQ(errorLines(), 0u);
}

// An include node stands for the root of another document. That document is read in full first,
// and the properties and member of the include node are then applied over the result.
TEST_F(BindingTest, IncludeIsReadWithTheSameOwnerAndTakesTheIncludeNodesPropertiesOnTop) {
    writeLayout("Parts/Badge", R"({"format": 1,
      "root": {"class": "Probe", "name": "badge", "properties": {"position": [5, 5], "tag": 1, "size": ["50%", 10]},
        "children": [{"class": "Label", "name": "caption", "member": {"name": "caption", "target": "owner"},
                      "properties": {"text": "New"}}]}})");
    writeLayout("Screen", R"({"format": 1, "root": {"class": "Probe", "name": "A", "properties": {"size": [300, 100]},
      "children": [{"include": "Parts/Badge", "member": {"name": "badge", "target": "owner"},
                    "properties": {"position": [10, 20], "tag": 7}}]}})");
    Owner* owner = engine::create<Owner>();
    LayoutReader reader(library);
    Node* root = reader.readFile("Screen", owner);
    ASSERT_NE(root, nullptr);
    ASSERT_EQ(root->getChildrenCount(), 1u);
    Node* badge = root->getChildren()[0];
    EXPECT_EQ(badge->getLayoutName(), "badge");
    // The include node's position and tag replace the (5, 5) and 1 of the included file, while the
    // size, which it does not mention, stays as the file set it.
    EXPECT_EQ(badge->getPosition(), Vec2(10, 20));
    EXPECT_EQ(badge->getTag(), 7);
    // The width is 50% of the including node's 300, so 150. The included root is created without a
    // parent, as the trace shows, yet its percentages must be taken of the node it will be placed
    // in.
    EXPECT_EQ(badge->getContentSize(), Size(150, 10));  // percent of the including parent
    EXPECT_EQ(badge->getLayoutMemberName(), "badge");
    auto* badgeManager = dynamic_cast<AnimationManager*>(badge->getUserObject());
    ASSERT_NE(badgeManager, nullptr);
    // Each document has its own animation manager, so the included timelines stay apart from those
    // of the screen.
    EXPECT_NE(badgeManager, root->getUserObject());
    ASSERT_EQ(owner->members.size(), 2u);
    // The caption is bound while the included file is read, which is before the include node's own
    // member; hence it comes first.
    EXPECT_EQ(owner->members[0]->getLayoutName(), "caption");
    EXPECT_EQ(owner->members[1], badge);
    // The included document is complete before the include node's own properties and member.
    const Trace expected = {"create under -", "create under -", "position badge", "owner member caption=caption",
                            "loaded badge", "position badge", "owner member badge=badge", "loaded A"};
    EXPECT_EQ(events, expected);
}

// Horizontal percentages are taken of the base width and vertical ones of its height, for
// positions as for sizes. The base is the parent's unscaled content size, or the size passed to
// the read in the case of the root.
TEST_F(BindingTest, PercentagesAreOfTheParentContentSizeAndOfTheReadSizeForTheRoot) {
    const std::string text = R"({"format": 1, "root": {"class": "Node", "properties": {"size": ["50%", "25%"],
        "position": ["10%", 0]}, "children": [
        {"class": "Node", "name": "child", "properties": {"position": ["50%", "100%"], "size": ["100%", "12.5%"],
                                                          "anchor": [0.5, 0.5], "scale": [2, 3]}}]}})";
    LayoutReader reader(library);
    Node* root = reader.readData(text, nullptr, Size(400, 200));
    ASSERT_NE(root, nullptr);
    // 50% of 400 is 200 and 25% of 200 is 50; likewise 10% of 400 puts the root at x = 40.
    EXPECT_EQ(root->getContentSize(), Size(200, 50));
    EXPECT_EQ(root->getPosition(), Vec2(40, 0));
    Node* child = et::findByName(root, "child");
    EXPECT_EQ(child->getPosition(), Vec2(100, 50));
    // Taken of the root's 200 by 50, so 12.5% of the height is 6.25. The child's own scale of 2 by
    // 3 must not enter into it.
    EXPECT_EQ(child->getContentSize(), Size(200, 6.25f));
    EXPECT_EQ(child->getScaleX(), 2);
    EXPECT_EQ(child->getScaleY(), 3);

    Node* windowSized = reader.readData(R"({"format": 1, "root": {"class": "Node", "properties": {"size": ["100%", "50%"]}}})");
    ASSERT_NE(windowSized, nullptr);
    // Without a size argument the base is 640 by 1136, so 50% of the height gives 568.
    EXPECT_EQ(windowSized->getContentSize(), Size(640, 568));
}

// A loader that is registered but yields no node, to tell this failure from a class that is not
// registered at all.
class NullLoader : public NodeLoader {
public:
    Node* createNode(Node*, LayoutReader*) override { return nullptr; }
};

TEST_F(BindingTest, EveryFailureGivesNullAndOneErrorLine) {
    auto* nullLoader = new NullLoader();
    library->registerLoader("Broken", nullLoader);
    nullLoader->release();
    writeLayout("Empty", "");
    // The two files include each other, so reading either one would never end unless the reader
    // notices that a file is already being read.
    writeLayout("Loop/A", R"({"format": 1, "root": {"class": "Node", "children": [{"include": "Loop/B"}]}})");
    writeLayout("Loop/B", R"({"format": 1, "root": {"class": "Node", "children": [{"include": "Loop/A"}]}})");
    // fileOrText is a layout name when isFile is true and the document itself otherwise.
    struct Case {
        std::string name;
        std::string fileOrText;
        bool isFile;
    };
    const std::string node = R"({"class": "Node"})";
    // The cases go from files that cannot be loaded, through broken JSON and schema violations, to
    // faults that appear only while building. A fault in one child, timeline or include must void
    // the whole document, not just that part.
    const std::vector<Case> cases = {
        {"missing file", "Nowhere", true},
        {"empty file", "Empty", true},
        {"not JSON", "{\"format\": 1, ", false},
        {"an array", "[1, 2]", false},
        {"format 2", R"({"format": 2, "root": )" + node + "}", false},
        {"no root", R"({"format": 1})", false},
        {"no class", R"({"format": 1, "root": {"name": "x"}})", false},
        {"child not an object", R"({"format": 1, "root": {"class": "Node", "children": [3]}})", false},
        {"bad member target", R"({"format": 1, "root": {"class": "Node", "member": {"name": "m", "target": "boss"}}})",
         false},
        {"duplicate id", R"({"format": 1, "root": {"class": "Node", "id": "a", "children": [{"class": "Node", "id": "a"}]}})",
         false},
        {"track on unknown id", R"({"format": 1, "root": )" + node +
                                    R"(, "timelines": [{"name": "T", "duration": 1, "tracks": [{"node": "x", "property": "visible", "keys": [[0, true]]}]}]})",
         false},
        {"bad key value", R"({"format": 1, "root": {"class": "Node", "id": "r"}, "timelines": [{"name": "T", "duration": 1, "tracks": [{"node": "r", "property": "position", "keys": [[0, true]]}]}]})",
         false},
        {"class not registered", R"({"format": 1, "root": {"class": "Node", "children": [{"class": "Gizmo"}]}})",
         false},
        {"createNode gives null", R"({"format": 1, "root": {"class": "Node", "children": [{"class": "Broken"}]}})",
         false},
        {"null inside a container", R"({"format": 1, "root": {"class": "ScrollView", "properties": {"container": {"class": "Broken"}}}})",
         false},
        {"include missing", R"({"format": 1, "root": {"class": "Node", "children": [{"include": "Nope"}]}})", false},
        {"include cycle", "Loop/A", true},
        {"include at the root", R"({"format": 1, "root": {"include": "Loop/A"}})", false},
    };
    std::string deep = node;
    // Each pass wraps the tree in one more parent, which puts the first node under 200 others. The
    // JSON is well formed and each node is valid, so only the depth can be the reason for refusing
    // it.
    for (int i = 0; i < 200; ++i) deep = R"({"class": "Node", "children": [)" + deep + "]}";
    std::vector<Case> all = cases;
    all.push_back({"nested too deep", R"({"format": 1, "root": )" + deep + "}", false});
    constexpr std::size_t kMillion = 1000000;
    // Balanced brackets, so the text is valid JSON and fails only because children must be
    // objects. It has to fail by a returned null and not by exhausting the stack.
    all.push_back({"a million nested arrays",
                   R"({"format": 1, "root": {"class": "Node", "children": )" + std::string(kMillion, '[') +
                       std::string(kMillion, ']') + "}}",
                   false});

    LayoutReader reader(library);
    for (const Case& c : all) {
        SCOPED_TRACE(c.name);
        // The count below must cover this case alone.
        et::LogView().clear();
        Node* root = c.isFile ? reader.readFile(c.fileOrText) : reader.readData(c.fileOrText);
        EXPECT_EQ(root, nullptr);
        // Exactly one line, even where the fault lies several includes or levels down: the place
        // that finds it reports it, and the callers on the way out only pass the null on.
        EXPECT_EQ(errorLines(), 1u);
    }
}

// A missing image is treated as a gap in the content and not as a broken document: the sprite is
// made without a texture and with zero size, and a message names the frame.
TEST_F(BindingTest, MissingFrameLeavesTheSpriteEmptyAndTheReadGoesOn) {
    LayoutReader reader(library);
    Node* root = reader.readData(R"({"format": 1, "root": {"class": "Node", "children": [
        {"class": "Sprite", "name": "s", "properties": {"frame": "ghost.png", "position": [3, 4]}}]}})");
    ASSERT_NE(root, nullptr);
    auto* sprite = dynamic_cast<Sprite*>(et::findByName(root, "s"));
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(0, 0));
    // The position is still applied, so one property that fails does not stop the others of the
    // same node.
    EXPECT_EQ(sprite->getPosition(), Vec2(3, 4));
    EXPECT_TRUE(et::LogView().contains("frame or file 'ghost.png' not found"));
}

}  // namespace
