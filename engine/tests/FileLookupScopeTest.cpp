/*
 * Looks files up by name in real folders and judges what is remembered by how far FileUtils'
 * running probe count moves. A FileLookupScope marks the stretch in which answers are kept; the
 * tests open one, look names up, change files or search settings, and check the returned path, the
 * count or both. The first fixture sets up two search paths and one image, and the layout fixture
 * adds a node that reads more files while it is being loaded. Tests that expect a later scope or
 * read to cost nothing depend on the kernel watching folders, so they ask for that first.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Node.h"
#include "engine/layout/LayoutReader.h"
#include "engine/layout/LoaderLibrary.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/NodeLoader.h"
#include "engine/platform/FileLookupScope.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/FolderWatch.h"
#include "engine/sam/SamNode.h"
#include "engine/testing/Finders.h"
#include "engine/tests/LayoutFixture.h"
#include "engine/tests/UiResourceFiles.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace {

using namespace engine;  // NOLINT: the test names many engine types
namespace et = engine::testing;

FileUtils* files() { return FileUtils::getInstance(); }

std::size_t probes() { return files()->getFileSystemProbeCount(); }

// The probes `work` makes.
std::size_t probesOf(const std::function<void()>& work) {
    // The counter is never reset here, so only the difference belongs to `work`. A failed ASSERT
    // inside `work` leaves that lambda alone, and the difference is still returned.
    const std::size_t before = probes();
    work();
    return probes() - before;
}

class FileLookupScopeTest : public et::LayoutFixture {
protected:
    void SetUp() override {
        // "first" is tried before "second", so a name present in both resolves to "first". The
        // image below lies only in "second", which makes finding it cost a miss and then a hit.
        files()->setSearchPaths({"first", "second"});
        uitest::writeFile(resources(), "second/found.png", uitest::pngHead(4, 4));
    }
    // Ends in a separator: callers append relative paths to it directly.
    std::string resources() const { return harness.resourcePath(); }
    void write(const std::string& relativePath, const std::string& bytes) const {
        uitest::writeFile(resources(), relativePath, bytes);
    }
    // Where the kernel watches no folders (no watches left to this user), every scope starts
    // afresh: the answers stay right, only nothing is taken over.
    bool kernelWatchesFolders() const {
        // Found out by trying a watch on the resource folder rather than by testing for a
        // platform.
        FolderWatch watch;
        return watch.watch(resources()) == FolderWatch::Result::WATCHED;
    }
};

TEST_F(FileLookupScopeTest, InsideAScopeEachLookUpProbesOnceAndALaterScopeOnlyWhenAFolderChanged) {
    const std::string foundPath = resources() + "second/found.png";
    // One name and one absolute path exist, the other two do not, so misses have to be remembered
    // as well as hits.
    const auto lookUpEverything = [&] {
        EXPECT_EQ(files()->fullPathForFilename("found.png"), foundPath);
        EXPECT_EQ(files()->fullPathForFilename("missing.png"), "");
        EXPECT_TRUE(files()->isFileExist(foundPath));
        EXPECT_FALSE(files()->isFileExist(resources() + "first/missing.png"));
    };
    // Two search paths for each name, one probe for each absolute path.
    constexpr std::size_t kProbesOfEverything = 2 + 2 + 1 + 1;
    // Six in all: found.png misses in "first" and hits in "second", missing.png misses in both,
    // and the two absolute paths take one each.
    EXPECT_EQ(probesOf(lookUpEverything), kProbesOfEverything);
    EXPECT_EQ(probesOf(lookUpEverything), kProbesOfEverything) << "outside a scope nothing is remembered";
    {
        FileLookupScope outer;
        // The exact number is left open, because inside a scope one folder listing may answer
        // several names.
        EXPECT_GT(probesOf(lookUpEverything), 0u);
        {
            // Nested while `outer` is still open, so it must start from the answers `outer`
            // already holds.
            FileLookupScope inner;
            EXPECT_EQ(probesOf(lookUpEverything), 0u);
        }
        EXPECT_EQ(probesOf(lookUpEverything), 0u) << "an inner scope's end forgets nothing";
    }
    // With both scopes closed, the full price of six is due again, although the answers may still
    // be taken over by a later scope.
    EXPECT_EQ(probesOf(lookUpEverything), kProbesOfEverything);
    {
        FileLookupScope later;
        // Measured before the trial watch below, so that nothing the trial does can fall into the
        // count.
        const std::size_t probesOfLater = probesOf(lookUpEverything);
        if (kernelWatchesFolders()) {
            EXPECT_EQ(probesOfLater, 0u) << "nothing has changed in the folders answered from";
        }
    }
    // None of the names looked up is this file. Its arrival in "first" is enough to make the
    // misses remembered there doubtful, so they must be asked for again.
    write("first/other.png", "x");
    FileLookupScope afterAChange;
    EXPECT_GT(probesOf(lookUpEverything), 0u);
}

// What one scope found, a later scope finds changed, however the change was made: outside
// FileUtils, on another thread, in a folder listed, asked after file by file, or missing.
TEST_F(FileLookupScopeTest, ALaterScopeSeesEveryChangeMadeInBetween) {
    namespace fs = std::filesystem;
    const std::string root = resources();
    // One change made between two scopes. An empty `expected` means the name must no longer be
    // found, or not be found at all.
    struct Case {
        const char* change;
        const char* name;  // looked up in both scopes
        // Runs after the first scope has closed and before the second opens.
        std::function<void()> make;
        std::string expected;  // its full path after the change
    };
    const std::vector<Case> cases = {
        {"nothing", "listed/f0.png", [] {}, root + "second/listed/f0.png"},
        {"a file added to a listed folder", "listed/late.png", [&] { write("first/listed/late.png", "x"); },
         root + "first/listed/late.png"},
        {"a file removed from a listed folder", "listed/f1.png", [&] { fs::remove(root + "second/listed/f1.png"); }, ""},
        {"a file added to a folder asked file by file", "few/late.png", [&] { write("second/few/late.png", "x"); },
         root + "second/few/late.png"},
        {"a file added where its folders were missing", "deep/er/late.png",
         [&] { write("first/deep/er/late.png", "x"); }, root + "first/deep/er/late.png"},
        {"a file renamed into place", "listed/moved.png",
         [&] {
             // Written outside the search paths first, so the file reaches the listed folder by a
             // rename alone and not by being created there.
             write("elsewhere/moved.png", "x");
             fs::rename(root + "elsewhere/moved.png", root + "first/listed/moved.png");
         },
         root + "first/listed/moved.png"},
        {"a folder removed", "listed/f2.png", [&] { fs::remove_all(root + "second/listed"); }, ""},
        {"a file written by another thread", "listed/threaded.png",
         [&] { std::thread([&] { write("second/listed/threaded.png", "x"); }).join(); },
         root + "second/listed/threaded.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Both search folders are rebuilt for every case, so a file left by one case cannot answer
        // for the next.
        fs::remove_all(root + "first");
        fs::remove_all(root + "second");
        // Eight names are asked for in "listed" but only one or two in "few", so that the cases
        // cover a folder answered by a listing and one asked file by file.
        for (int i = 0; i < 8; ++i) write("second/listed/f" + std::to_string(i) + ".png", "x");
        write("second/few/f0.png", "x");
        // Exists but is empty, so the first scope's misses come from a real folder. The rename
        // case also needs it as its destination.
        fs::create_directories(root + "first/listed");
        // Both scopes ask the same questions in the same order, ending with the name the case is
        // about. For "listed/late.png" the first scope finds nothing and the second must find the
        // new file in "first".
        const auto lookUp = [&] {
            for (int i = 0; i < 8; ++i) files()->fullPathForFilename("listed/f" + std::to_string(i) + ".png");
            files()->fullPathForFilename("few/f0.png");
            return files()->fullPathForFilename(c.name);
        };
        {
            FileLookupScope first;
            lookUp();
        }
        c.make();
        FileLookupScope second;
        // Taken after `second` is open, so the count covers the lookups and not the opening of the
        // scope.
        const std::size_t before = probes();
        EXPECT_EQ(lookUp(), c.expected);
        const bool askedAgain = probes() != before;
        // Wrapped in a std::string because `change` is a plain character pointer, and comparing
        // two of those would compare addresses. "nothing" is the control case: it shows that
        // renewed probes come from a change and not from merely opening a scope.
        if (std::string(c.change) != "nothing") {
            EXPECT_TRUE(askedAgain);
        } else if (kernelWatchesFolders()) {
            EXPECT_FALSE(askedAgain) << "nothing has changed in the folders answered from";
        }
    }
}

TEST_F(FileLookupScopeTest, AnAnswerThroughALinkIsAskedForAgainInEachScope) {
    namespace fs = std::filesystem;
    // Lies outside the search paths, so the name can be reached only through the link in "first".
    write("elsewhere/target.png", "x");
    fs::create_directories(resources() + "first");
    fs::create_symlink(resources() + "elsewhere/target.png", resources() + "first/linked.png");
    {
        FileLookupScope scope;
        // The answer is the path of the link itself, not that of its target.
        EXPECT_EQ(files()->fullPathForFilename("linked.png"), resources() + "first/linked.png");
    }
    // The link's target goes: no folder answered from changes.
    fs::remove(resources() + "elsewhere/target.png");
    FileLookupScope scope;
    // The link is still in "first" but leads nowhere, which must count as not found. An answer
    // kept because "first" looks unchanged would still give the old path.
    EXPECT_EQ(files()->fullPathForFilename("linked.png"), "");
}

TEST_F(FileLookupScopeTest, OneListingOfAFolderAnswersForEveryFileInIt) {
    // The parameter `files` hides the helper of the same name, which is why the lambda below
    // spells out FileUtils::getInstance().
    const auto probesOfLookingUp = [&](int files, const std::string& folder) {
        // Written before the scope opens, so the folder is complete when it is first asked about.
        for (int i = 0; i < files; ++i) write("second/" + folder + "/f" + std::to_string(i) + ".png", "x");
        FileLookupScope scope;
        return probesOf([&] {
            for (int i = 0; i < files; ++i) {
                const std::string name = folder + "/f" + std::to_string(i) + ".png";
                EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename(name), resources() + "second/" + name);
                EXPECT_EQ(engine::FileUtils::getInstance()->fullPathForFilename(folder + "/none" + std::to_string(i)), "");
            }
        });
    };
    // 40 files mean 80 lookups and 10 files mean 20, half of them misses, yet the probes must be
    // equal. A cost per file or per miss would break this. The two calls use separate folders, so
    // it does not matter which is evaluated first.
    EXPECT_EQ(probesOfLookingUp(40, "many"), probesOfLookingUp(10, "some"));

    // A folder listed in one scope is listed anew in the next.
    write("first/some/f0.png", "x");
    FileLookupScope scope;
    // The new copy in "first" hides the one in "second" that the earlier scope returned.
    EXPECT_EQ(files()->fullPathForFilename("some/f0.png"), resources() + "first/some/f0.png");
}

TEST_F(FileLookupScopeTest, WhatAScopeRemembersGivesWayToChangesMadeThroughFileUtils) {
    const std::string writableFile = harness.writablePath() + "late.png";
    // Unlike the cases between scopes, `make` runs while a scope is open and already remembers
    // that "late.png" was not found.
    struct Case {
        const char* change;
        std::function<void()> make;
        std::string expected;  // the full path of "late.png" after the change
    };
    const std::vector<Case> cases = {
        {"a file written", [&] { files()->writeStringToFile("x", writableFile); }, writableFile},
        {"a search path set", [&] { files()->setSearchPaths({"second", "third"}); }, resources() + "third/late.png"},
        {"a search path added", [&] { files()->addSearchPath("third"); }, resources() + "third/late.png"},
        {"a resolution order set", [&] { files()->setSearchResolutionsOrder({"hd", ""}); },
         resources() + "first/hd/late.png"},
    };
    // Both files exist from the start but cannot be reached: "third" is not a search path, and
    // "hd" is not in the resolution order. Only the change of settings brings them into view.
    write("third/late.png", "x");
    write("first/hd/late.png", "x");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        // Undoes what the previous case set. The writable folder comes first, so a file written
        // there wins.
        files()->setSearchPaths({harness.writablePath(), "first", "second"});
        files()->setSearchResolutionsOrder({""});
        // Removes what the first case wrote. This goes around FileUtils, so it has to happen
        // before the scope opens.
        std::filesystem::remove(writableFile);
        FileLookupScope scope;
        // The miss must be remembered before the change, or the check after it would prove
        // nothing.
        ASSERT_EQ(files()->fullPathForFilename("late.png"), "");
        c.make();
        EXPECT_EQ(files()->fullPathForFilename("late.png"), c.expected);
    }
    files()->setSearchPaths({harness.writablePath(), "first", "second"});
    files()->setSearchResolutionsOrder({""});
    // The opposite direction: here the scope remembers a hit, and the removal has to undo it.
    ASSERT_TRUE(files()->writeStringToFile("x", writableFile));
    FileLookupScope scope;
    ASSERT_EQ(files()->fullPathForFilename("late.png"), writableFile);
    ASSERT_TRUE(files()->removeFile(writableFile));
    EXPECT_EQ(files()->fullPathForFilename("late.png"), "") << "a file removed";
}

// The image size, particle description and atlas readers keep: a later scope takes them over unread
// while the file is unchanged, and reads them again once it is rewritten in place.
TEST_F(FileLookupScopeTest, WhatReadersKeepOfAFileIsReadAgainOnceItIsRewritten) {
    const auto particles = [](int total) {
        return uitest::plist("<dict><key>maxParticles</key><integer>" + std::to_string(total) +
                             "</integer><key>textureFileName</key><string>spark.png</string></dict>");
    };
    // `write` puts a number into the file and `read` gets it back through the reader. A failed
    // load gives -1, which matches neither number used.
    struct Case {
        const char* reader;
        std::function<void(int)> write;
        std::function<int()> read;
    };
    std::vector<Case> cases = {
        {"image size", [&](int size) { write("second/image.png", uitest::pngHead(size, size)); },
         [] {
             // Unused textures are dropped first, so the size does not come from one left over
             // from the previous read.
             TextureCache::getInstance()->removeUnusedTextures();
             Texture* texture = TextureCache::getInstance()->addImage("image.png");
             return texture != nullptr ? texture->getPixelsWide() : -1;
         }},
        {"particle description", [&](int total) { write("second/burst.plist", particles(total)); },
         [] {
             ParticleSystem* system = ParticleSystem::create("burst.plist");
             return system != nullptr ? system->getTotalParticles() : -1;
         }},
    };
    // An atlas of one frame, whose size is the number written.
    const auto atlas = [&](int size) {
        const std::string side = std::to_string(size);
        write("second/atlas.plist",
              uitest::plist("<dict><key>frames</key><dict><key>cell.png</key><dict><key>frame</key><string>{{0,0},{" +
                            side + "," + side + "}}</string><key>offset</key><string>{0,0}</string><key>rotated</key>"
                            "<false/><key>sourceSize</key><string>{" + side + "," + side +
                            "}</string></dict></dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
                            "<key>textureFileName</key><string>atlas.png</string></dict></dict>"));
        write("second/atlas.png", uitest::pngHead(64, 64));
    };
    cases.push_back({"sprite atlas", atlas, [] {
                         SpriteFrameCache* frames = SpriteFrameCache::getInstance();
                         // Frames from the previous read are taken out first, or "cell.png" could
                         // be answered without going to the file.
                         frames->removeSpriteFramesFromFile("atlas.plist");
                         frames->addSpriteFramesWithFile("atlas.plist");
                         SpriteFrame* frame = frames->getSpriteFrameByName("cell.png");
                         return frame != nullptr ? static_cast<int>(frame->getRect().size.width) : -1;
                     }});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reader);
        c.write(4);
        // The scope closes on return, so two calls in a row are two separate scopes.
        const auto readInScope = [&] {
            FileLookupScope scope;
            return c.read();
        };
        // The results must run 4, 4, 16, 16. The repeats check that a value taken over is still
        // right, and the third that the rewrite in place is noticed.
        EXPECT_EQ(readInScope(), 4);
        EXPECT_EQ(readInScope(), 4);
        c.write(16);
        EXPECT_EQ(readInScope(), 16);
        EXPECT_EQ(readInScope(), 16);
    }
}

// A node that, once loaded, makes what a game's node makes: more nodes from a layout (a read
// within the read) and animations from a ".sam" file.
class MakerNode : public Node, public NodeLoadedListener {
public:
    void onNodeLoaded(Node*, NodeLoader*) override {
        // Runs inside the read that loaded this node, so each "Cell" is a nested read with a
        // reader of its own.
        for (int i = 0; i < copies; ++i) {
            LayoutReader reader;
            if (Node* cell = reader.readFile("Cell")) addChild(cell);
            addChild(SamNode::create("walk.sam", i));
        }
    }
    // Static because the loader creates the node without arguments. It keeps its value between
    // tests, so it must be set before a "Screen" is read.
    static inline int copies = 1;
};

class MakerLoader : public NodeLoader {
public:
    Node* createNode(Node*, LayoutReader*) override { return engine::create<MakerNode>(); }
};

class LayoutLookUpTest : public FileLookupScopeTest {
protected:
    void SetUp() override {
        FileLookupScopeTest::SetUp();
        auto* loader = new MakerLoader();
        LoaderLibrary::getShared()->registerLoader("Maker", loader);
        // Gives up the reference from `new`, so it has to follow the registration.
        loader->release();
        // Names one image that exists, one that does not and a missing font, so repeated misses
        // are measured along with hits.
        writeLayout("second/Cell", R"({"format": 1, "root": {"class": "Node", "children": [
            {"class": "Sprite", "properties": {"frame": "found.png"}},
            {"class": "Sprite", "properties": {"frame": "missing.png"}},
            {"class": "Label", "properties": {"text": "x", "font": "fonts/missing.ttf", "fontSize": 10}}]}})");
        write("second/walk.sam", R"({"format": 1, "size": [8, 8], "fps": 30, "sections": [
            {"name": "walk", "duration": 1}]})");
    }
    // The library is shared, so the class is taken out again rather than left for other tests.
    void TearDown() override { LoaderLibrary::getShared()->unregisterLoader("Maker"); }

    // A screen naming each of the cell's files `copies` times itself, and reading the cell and
    // its animation `copies` times while loading.
    std::string screenLayout(int copies) const {
        std::string children;
        for (int i = 0; i < copies; ++i) {
            children += R"({"class": "Sprite", "properties": {"frame": "found.png"}},
                           {"class": "Sprite", "properties": {"frame": "missing.png"}},
                           {"class": "Label", "properties": {"text": "x", "font": "fonts/missing.ttf", "fontSize": 10}},)";
        }
        // Every repeated entry ends in a comma, and the plain node at the end closes the list. The
        // text therefore stays valid even for zero copies.
        return R"({"format": 1, "root": {"class": "Maker", "children": [)" + children +
               R"({"class": "Node"}]}})";
    }
    std::size_t probesOfReading(int copies) {
        // The count and the layout are set before measuring, so writing the file is not part of
        // the result.
        MakerNode::copies = copies;
        writeLayout("second/Screen", screenLayout(copies));
        return probesOf([] {
            LayoutReader reader;
            Node* root = reader.readFile("Screen");
            ASSERT_NE(root, nullptr);
            // The layout itself holds no animations, so those found are exactly the ones the root
            // made while loading: three copies give three.
            EXPECT_EQ(et::findAll<SamNode>(root).size(), static_cast<std::size_t>(MakerNode::copies));
            // Asking for a section shows that the file was really parsed, and not just that a node
            // was made.
            for (SamNode* animation : et::findAll<SamNode>(root)) {
                EXPECT_NE(animation->getFile().findSection("walk"), nullptr);
            }
        });
    }
};

TEST_F(LayoutLookUpTest, OneReadLooksUpEachFileOnceHoweverOftenItsNodesNameIt) {
    // No scope is opened in this test, so the remembering has to come from the reader.
    const std::size_t once = probesOfReading(1);
    EXPECT_GT(once, 0u);
    // With twelve copies found.png is named 24 times, twelve in the screen and twelve in the
    // cells, and must still cost what one copy did.
    EXPECT_EQ(probesOfReading(12), once);
}

TEST_F(LayoutLookUpTest, ASecondReadOfUnchangedFilesAsksTheFileSystemNothing) {
    // Without watches a second read starts afresh and would rightly probe again.
    if (!kernelWatchesFolders()) GTEST_SKIP() << "the kernel watches no folders here";
    const std::size_t once = probesOfReading(3);
    EXPECT_GT(once, 0u);
    // Nothing is written since the first read, and `copies` is still 3, so the same files are
    // needed again.
    EXPECT_EQ(probesOf([] {
                  LayoutReader reader;
                  ASSERT_NE(reader.readFile("Screen"), nullptr);
              }),
              0u);
}

TEST_F(LayoutLookUpTest, AFileAddedOrRemovedBetweenTwoReadsIsSeenByTheSecond) {
    writeLayout("second/Lone", R"({"format": 1, "root": {"class": "Node", "children": [
        {"class": "Sprite", "name": "late", "properties": {"frame": "late.png"}}]}})");
    // A failed read, a missing sprite and a missing texture all give null. The non-null result in
    // the middle shows that the two nulls around it come from the absent image.
    const auto textureOfRead = [] {
        LayoutReader reader;
        Node* root = reader.readFile("Lone");
        auto* sprite = root != nullptr ? dynamic_cast<Sprite*>(et::findByName(root, "late")) : nullptr;
        return sprite != nullptr ? sprite->getTexture() : nullptr;
    };
    EXPECT_EQ(textureOfRead(), nullptr);
    write("first/late.png", uitest::pngHead(2, 2));
    EXPECT_NE(textureOfRead(), nullptr);
    // Removed without FileUtils, so only the folder itself can tell the next read.
    std::filesystem::remove(resources() + "first/late.png");
    EXPECT_EQ(textureOfRead(), nullptr);
}

TEST_F(LayoutLookUpTest, AnAnimationFileChangedBetweenTwoReadsIsParsedAgain) {
    MakerNode::copies = 1;
    writeLayout("second/Screen", screenLayout(1));
    // Gives 0 unless there is exactly one animation, so a failure to make it cannot pass for a
    // section count.
    const auto sectionsOfRead = [] {
        LayoutReader reader;
        Node* root = reader.readFile("Screen");
        const std::vector<SamNode*> animations = et::findAll<SamNode>(root);
        return animations.size() == 1 ? animations.front()->getFile().getSections().size() : 0u;
    };
    EXPECT_EQ(sectionsOfRead(), 1u);
    // Only the animation file changes; the layouts that lead to it stay as they were. A parse kept
    // from the first read would still report one section.
    write("second/walk.sam", R"({"format": 1, "size": [8, 8], "fps": 30, "sections": [
        {"name": "walk", "duration": 1}, {"name": "run", "duration": 0.5}]})");
    EXPECT_EQ(sectionsOfRead(), 2u);
}

}  // namespace
