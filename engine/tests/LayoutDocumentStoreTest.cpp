/*
 * Checks the store that keeps parsed layout documents between reads. A read takes the file's
 * present bytes, reuses the kept parse if path and bytes still match, and builds nodes with the
 * loaders of the reader's own library. The tests therefore vary one of these at a time: the bytes,
 * the registered loaders, the library, or the number of documents kept. Parses are compared by
 * pointer, since equal content alone would not show that one was reused.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/base/Create.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutDocument.h"
#include "engine/layout/LayoutDocumentStore.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoader.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/include/android/log.h"
#include "engine/testing/LogView.h"
#include "engine/tests/LayoutFixture.h"

namespace {

using namespace engine;  // NOLINT: the test names many engine types
namespace et = engine::testing;

class PlainLoader : public NodeLoader {
public:
    Node* createNode(Node*, LayoutReader*) override { return engine::create<Node>(); }
};

// Marks the nodes it makes with its tag, to tell which loader built a node.
class TaggingLoader : public NodeLoader {
public:
    explicit TaggingLoader(int tag) : tag_(tag) {}
    Node* createNode(Node*, LayoutReader*) override {
        Node* node = engine::create<Node>();
        node->setTag(tag_);
        return node;
    }

private:
    int tag_;
};

class LayoutDocumentStoreTest : public et::LayoutFixture {
protected:
    // The root class "Plain" is registered by hand so that tests can remove or replace its loader
    // without touching the defaults.
    void SetUp() override {
        library = LoaderLibrary::create();
        library->registerDefaultLoaders();
        auto* loader = new PlainLoader();
        library->registerLoader("Plain", loader);
        // The library holds its own reference, so the one from new is given up here.
        loader->release();
    }
    std::string layoutNamed(const std::string& name) const {
        return R"({"format": 1, "root": {"class": "Plain", "children": [{"class": "Node", "name": ")" + name +
               R"("}]}})";
    }
    // Makes a new reader for each call, so whatever carries over from one read to the next comes
    // from the store and not from the reader. A failed read and an unexpected number of children
    // both give "(no read)".
    std::string childNameOfRead(const std::string& layout) {
        LayoutReader reader(library);
        Node* root = reader.readFile(layout);
        if (root == nullptr || root->getChildrenCount() != 1) return "(no read)";
        return root->getChildren().front()->getLayoutName();
    }
    // Looks the document up as the file is now, by full path and current content. It gives null if
    // the store holds no parse of exactly these bytes.
    std::shared_ptr<const LayoutDocument> kept(const std::string& layout) const {
        const std::string path = FileUtils::getInstance()->fullPathForFilename(layout + ".layout");
        return LayoutDocumentStore::getInstance().find(path, FileUtils::getInstance()->getStringFromFile(path));
    }

    LoaderLibrary* library = nullptr;
};

TEST_F(LayoutDocumentStoreTest, AFileRewrittenBetweenReadsIsReadAgainEvenAtTheSameSizeAtOnce) {
    writeLayout("Doc", layoutNamed("aaaa"));
    EXPECT_EQ(childNameOfRead("Doc"), "aaaa");
    // The name has the same length as before, so neither file size nor a coarse modification time
    // could reveal the change.
    writeLayout("Doc", layoutNamed("bbbb"));
    EXPECT_EQ(childNameOfRead("Doc"), "bbbb");
    // The last good parse must not stand in for a file that has become invalid.
    writeLayout("Doc", "{ not json");
    EXPECT_EQ(childNameOfRead("Doc"), "(no read)");
    EXPECT_TRUE(et::LogView().contains("layout 'Doc': not a valid JSON object"));
}

TEST_F(LayoutDocumentStoreTest, TheSameBytesAreParsedOnceWhileTheLibraryStillBuildsThem) {
    writeLayout("Doc", layoutNamed("aaaa"));
    EXPECT_EQ(childNameOfRead("Doc"), "aaaa");
    const std::shared_ptr<const LayoutDocument> first = kept("Doc");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(childNameOfRead("Doc"), "aaaa");
    // The same object as before, so the second read parsed nothing.
    EXPECT_EQ(kept("Doc"), first);

    // A class unregistered since fails the read as the schema says, parsed or not.
    library->unregisterLoader("Plain");
    // The bytes have not changed and their parse is still kept, but registration is checked again
    // on each read, so the missing class fails it with a single error.
    EXPECT_EQ(childNameOfRead("Doc"), "(no read)");
    EXPECT_EQ(et::LogView().lines("", ANDROID_LOG_ERROR).size(), 1u);
    EXPECT_TRUE(et::LogView().contains("layout 'Doc': class 'Plain' is not registered"));
}

TEST_F(LayoutDocumentStoreTest, AKeptDocumentIsBuiltWithTheLoaderItsReadersLibraryRegistersNow) {
    writeLayout("Doc", layoutNamed("aaaa"));
    const auto rootTagOfRead = [](LoaderLibrary* with) {
        LayoutReader reader(with);
        Node* root = reader.readFile("Doc");
        return root != nullptr ? root->getTag() : -1;
    };
    const auto registerTagging = [](LoaderLibrary* into, int tag) {
        auto* loader = new TaggingLoader(tag);
        into->registerLoader("Plain", loader);
        loader->release();
    };
    // The tag on the root shows which loader built it, so a parse holding on to the loader of its
    // first read would show up as an old number.
    registerTagging(library, 1);
    EXPECT_EQ(rootTagOfRead(library), 1);
    const std::shared_ptr<const LayoutDocument> first = kept("Doc");
    registerTagging(library, 2);
    EXPECT_EQ(rootTagOfRead(library), 2);

    // The copy can register its own loader under the same name without changing the original,
    // which still builds with tag 2 afterwards.
    LoaderLibrary* other = library->copy();
    registerTagging(other, 3);
    EXPECT_EQ(rootTagOfRead(other), 3);
    EXPECT_EQ(rootTagOfRead(library), 2);
    EXPECT_EQ(kept("Doc"), first);  // the same parse served every read
}

TEST_F(LayoutDocumentStoreTest, TheStoreKeepsABoundedNumberOfTheMostRecentDocuments) {
    LayoutDocumentStore& store = LayoutDocumentStore::getInstance();
    std::string problem;
    const std::string text = layoutNamed("n");
    // The bound is inclusive on purpose: it stores one document more than fits, so exactly the
    // oldest, /doc0, has to go.
    for (std::size_t i = 0; i <= LayoutDocumentStore::kMaxDocuments; ++i) {
        store.keep("/doc" + std::to_string(i), LayoutDocument::parse(text, *library, problem));
    }
    EXPECT_EQ(store.size(), LayoutDocumentStore::kMaxDocuments);
    EXPECT_EQ(store.find("/doc0", text), nullptr);
    EXPECT_NE(store.find("/doc1", text), nullptr);
    EXPECT_NE(store.find("/doc" + std::to_string(LayoutDocumentStore::kMaxDocuments), text), nullptr);
}

}  // namespace
