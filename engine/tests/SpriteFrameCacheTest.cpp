/*
 * Checks how sprite atlases in property list form become named frames, and how those frames leave
 * the cache again. The fixture writes two atlases and their image headers into the harness's
 * resource directory; the tests load them through the shared cache, look frames up by name, and
 * compare pointers to tell a kept frame from a newly built one. Reference counts matter in the
 * purge tests, because a frame goes once nothing but the cache holds it. The last two tests
 * exercise the property list parser directly, for the types it produces and for the text it
 * refuses.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/UiResourceFiles.h"
#include "engine/ui/PropertyList.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace {

using engine::Dictionary;
using engine::PropertyList;
using engine::Rect;
using engine::Size;
using engine::SpriteFrame;
using engine::SpriteFrameCache;
using engine::Vec2;
namespace testing = engine::testing;

// Both arguments go into the XML unescaped, so they must already be valid markup.
std::string frameEntry(const std::string& name, const std::string& keys) {
    return "<key>" + name + "</key><dict>" + keys + "</dict>";
}

// Empty metadata still gives a metadata dict, just one with no keys, which the bad-atlas test uses
// to leave out the format.
std::string atlas(const std::string& frames, const std::string& metadata) {
    return uitest::plist("<dict><key>frames</key><dict>" + frames + "</dict><key>metadata</key><dict>" + metadata +
                         "</dict></dict>");
}

// Format 2, texture named in the metadata (next to the atlas).
const std::string kFormat2Atlas = atlas(
    frameEntry("hero.png",
               "<key>frame</key><string>{{2,4},{30,40}}</string><key>offset</key><string>{1,-2}</string>"
               "<key>rotated</key><true/><key>sourceColorRect</key><string>{{3,0},{30,40}}</string>"
               "<key>sourceSize</key><string>{32,44}</string>") +
        frameEntry("coin.png",
                   "<key>frame</key><string>{{40,0},{16,16}}</string><key>offset</key><string>{0,0}</string>"
                   "<key>rotated</key><false/><key>sourceSize</key><string>{16,16}</string>"),
    "<key>format</key><integer>2</integer><key>textureFileName</key><string>sheet.png</string>");

// Format 3 with aliases; no texture name, so the atlas's own name with ".png".
const std::string kFormat3Atlas = atlas(
    frameEntry("gem.png",
               "<key>aliases</key><array><string>gem_alias.png</string><string>gem_copy.png</string></array>"
               "<key>spriteOffset</key><string>{2,3}</string><key>spriteSize</key><string>{20,22}</string>"
               "<key>spriteSourceSize</key><string>{24,28}</string>"
               "<key>textureRect</key><string>{{0,0},{20,22}}</string><key>textureRotated</key><false/>"),
    "<key>format</key><integer>3</integer>");

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        writeResource("ui/atlas2.plist", kFormat2Atlas);
        writeResource("ui/sheet.png", uitest::pngHead(128, 64));
        writeResource("ui/atlas3.plist", kFormat3Atlas);
        writeResource("ui/atlas3.png", uitest::pngHead(32, 32));
    }

    // The path is relative to the resource directory, the same form the cache is given, and
    // writing to an existing path replaces that file's content.
    void writeResource(const std::string& path, const std::string& bytes) {
        uitest::writeFile(harness.resourcePath(), path, bytes);
    }

    // Gives null for a name that is not cached, so tests can use it to check for absence too.
    SpriteFrame* frame(const std::string& name) { return cache->getSpriteFrameByName(name); }

    testing::Harness harness;
    // Members are initialised in declaration order, so the harness is already up when the shared
    // cache is fetched. Keep this below it.
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
};

TEST_F(SpriteFrameCacheTest, Format2AtlasReadsFramesAndTheNamedTexture) {
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    SpriteFrame* hero = frame("hero.png");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRect(), Rect(2, 4, 30, 40));
    EXPECT_EQ(hero->getOffset(), Vec2(1, -2));
    EXPECT_TRUE(hero->isRotated());
    // The untrimmed size comes from sourceSize, not from the 30 by 40 rectangle cut out of the
    // sheet.
    EXPECT_EQ(hero->getOriginalSize(), Size(32, 44));
    // The metadata says only "sheet.png"; the atlas's own directory is put in front, which makes
    // the texture's key "ui/sheet.png".
    EXPECT_EQ(hero->getTexture(), engine::TextureCache::getInstance()->getTextureForKey("ui/sheet.png"));
    ASSERT_NE(frame("coin.png"), nullptr);
    EXPECT_FALSE(frame("coin.png")->isRotated());
    EXPECT_EQ(frame("coin.png")->getTexture(), hero->getTexture());
    EXPECT_EQ(cache->getSpriteFrameCount(), 2u);
}

TEST_F(SpriteFrameCacheTest, Format3AtlasReadsAliasesAndDefaultTexture) {
    cache->addSpriteFramesWithFile("ui/atlas3.plist");
    SpriteFrame* gem = frame("gem.png");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getRect(), Rect(0, 0, 20, 22));
    EXPECT_EQ(gem->getOffset(), Vec2(2, 3));
    EXPECT_EQ(gem->getOriginalSize(), Size(24, 28));
    // The width tells which file was used: atlas3.png is 32 pixels wide, sheet.png is 128.
    EXPECT_EQ(gem->getTexture()->getPixelsWide(), 32);
    // An alias is a further name for the same frame object, not a copy of it.
    EXPECT_EQ(frame("gem_alias.png"), gem);
    EXPECT_EQ(frame("gem_copy.png"), gem);
}

TEST_F(SpriteFrameCacheTest, ExplicitTextureFileWins) {
    writeResource("other.png", uitest::pngHead(8, 8));
    // The explicit name is taken from the resource root and not from the atlas's directory, and it
    // overrides the sheet.png named in the metadata. The 8-pixel width proves it, as sheet.png is
    // 128 wide.
    cache->addSpriteFramesWithFile("ui/atlas2.plist", "other.png");
    ASSERT_NE(frame("hero.png"), nullptr);
    EXPECT_EQ(frame("hero.png")->getTexture()->getPixelsWide(), 8);
}

TEST_F(SpriteFrameCacheTest, RereadsTheFileAndAddsOnlyMissingNames) {
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    SpriteFrame* coin = frame("coin.png");
    cache->removeSpriteFrameByName("hero.png");
    EXPECT_EQ(frame("hero.png"), nullptr);
    // Loading the same atlas again fills in only the removed name. The frame for coin.png must
    // stay the same object, since callers may already be holding that pointer.
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    EXPECT_NE(frame("hero.png"), nullptr);
    EXPECT_EQ(frame("coin.png"), coin);

    // An edited file is read again, not served from memory.
    writeResource("ui/atlas2.plist",
                  atlas(frameEntry("star.png", "<key>frame</key><string>{{0,0},{4,4}}</string>"),
                        "<key>format</key><integer>1</integer><key>textureFileName</key><string>sheet.png</string>"));
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    ASSERT_NE(frame("star.png"), nullptr);
    // This entry gives no source size, so the untrimmed size falls back to that of the frame
    // rectangle, 4 by 4.
    EXPECT_EQ(frame("star.png")->getOriginalSize(), Size(4, 4));
}

TEST_F(SpriteFrameCacheTest, PurgeDropsFramesOnlyTheCacheHolds) {
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    cache->addSpriteFramesWithFile("ui/atlas3.plist");
    engine::Sprite* sprite = engine::Sprite::createWithSpriteFrameName("hero.png");
    // The sprite and the two frames retained below must outlive the pool drain. Each retain is
    // paired with a release further down.
    sprite->retain();
    SpriteFrame* coin = frame("coin.png");
    coin->retain();
    SpriteFrame* gem = frame("gem.png");
    gem->retain();
    // Pending autoreleased references would make frames look used, so they are dropped before the
    // purge counts holders.
    testing::drainPool();

    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(frame("hero.png"), nullptr);  // the sprite does not retain its frame
    EXPECT_EQ(frame("coin.png"), coin);
    EXPECT_EQ(frame("gem.png"), gem);  // held once beyond its three names
    EXPECT_EQ(frame("gem_alias.png"), gem);
    EXPECT_EQ(sprite->getTextureRect(), Rect(2, 4, 30, 40));

    // With the test's own references gone, only the cache holds the frames, so the second purge
    // empties it, gem and both of its aliases included.
    gem->release();
    coin->release();
    cache->removeUnusedSpriteFrames();
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);

    // The game re-adds its atlases after a purge.
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    EXPECT_NE(frame("hero.png"), nullptr);
    sprite->release();
}

TEST_F(SpriteFrameCacheTest, RemoveFramesFromFileKeepsOtherFilesAndReplacedNames) {
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    cache->addSpriteFramesWithFile("ui/atlas3.plist");
    // Reuses the sheet's texture but is a different object from the atlas's own coin frame, and
    // that is how the removal below can tell them apart.
    SpriteFrame* replacement = SpriteFrame::createWithTexture(frame("coin.png")->getTexture(), Rect(0, 0, 1, 1));
    cache->addSpriteFrame(replacement, "coin.png");
    // Removal by file takes a name only while it still maps to the frame this file added. Here
    // hero.png goes, but coin.png now belongs to the replacement and stays.
    cache->removeSpriteFramesFromFile("ui/atlas2.plist");
    EXPECT_EQ(frame("hero.png"), nullptr);
    EXPECT_EQ(frame("coin.png"), replacement);
    EXPECT_NE(frame("gem.png"), nullptr);
}

// A battle purges the cache after every record and its screens load their atlases again: the
// atlases' records of what they added must not grow with every round.
TEST_F(SpriteFrameCacheTest, PurgesAndReloadsKeepTheAtlasRecordsToTheNamesCached) {
    // Each round must count the same: two names from the first atlas and three from the second,
    // then none after the purge. Records that outlived a purge would make the second round start
    // too high.
    for (int round = 0; round < 3; ++round) {
        cache->addSpriteFramesWithFile("ui/atlas2.plist");
        cache->addSpriteFramesWithFile("ui/atlas3.plist");
        EXPECT_EQ(cache->getAtlasNameCount(), 5u) << round;  // hero, coin, gem and its two aliases
        cache->removeUnusedSpriteFrames();
        EXPECT_EQ(cache->getAtlasNameCount(), 0u) << round;
    }
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    // Removing one name also drops it from its atlas's record, leaving coin.png alone. The reload
    // then brings the count back to 2, not 3, because coin.png is not recorded twice.
    cache->removeSpriteFrameByName("hero.png");
    EXPECT_EQ(cache->getAtlasNameCount(), 1u);
    cache->addSpriteFramesWithFile("ui/atlas2.plist");
    EXPECT_EQ(cache->getAtlasNameCount(), 2u);
    cache->removeSpriteFramesFromFile("ui/atlas2.plist");
    EXPECT_EQ(cache->getAtlasNameCount(), 0u);
    EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, BadAtlasesAddNothingAndAreLogged) {
    // Each case pairs a fragment of the expected log message with the atlas text that causes it. A
    // missing format key reads as 0 and is refused like any other unknown format; the third atlas
    // is well formed but names an image that does not exist; the last one has a dict key with no
    // value.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"unsupported atlas format 7",
         atlas(frameEntry("a.png", "<key>frame</key><string>{{0,0},{1,1}}</string>"),
               "<key>format</key><integer>7</integer><key>textureFileName</key><string>sheet.png</string>")},
        {"unsupported atlas format 0", atlas(frameEntry("a.png", "<key>x</key><integer>0</integer>"), "")},
        {"no texture for atlas",
         atlas(frameEntry("a.png", "<key>frame</key><string>{{0,0},{1,1}}</string>"),
               "<key>format</key><integer>2</integer><key>textureFileName</key><string>gone.png</string>")},
        {"unreadable file", "<plist><dict><key>frames</key></dict></plist>"},
    };
    for (const auto& [expectedLog, text] : cases) {
        SCOPED_TRACE(expectedLog);
        writeResource("ui/bad.plist", text);
        // Cleared for each case, so that a message left by an earlier one cannot satisfy the
        // check.
        testing::logs().clear();
        cache->addSpriteFramesWithFile("ui/bad.plist");
        EXPECT_EQ(cache->getSpriteFrameCount(), 0u);
        EXPECT_TRUE(testing::logs().contains(expectedLog));
    }
    cache->addSpriteFramesWithFile("ui/none.plist");
    EXPECT_TRUE(testing::logs().contains("atlas not found: ui/none.plist"));
    // Three of the bad atlases define a.png, so this shows that none of them left a frame behind.
    EXPECT_EQ(cache->getSpriteFrameByName("a.png"), nullptr);
}

TEST(PropertyListTest, ValuesBecomeEngineObjects) {
    testing::Harness harness;
    Dictionary* root = PropertyList::parseDictionary(uitest::plist(
        "<dict><key>name</key><string>fire &amp; ice</string><key>count</key><integer>-3</integer>"
        "<key>ratio</key><real>0.25</real><key>on</key><true/><key>off</key><false/>"
        "<key>when</key><date>2024-01-01T00:00:00Z</date><key>empty</key><string/>"
        "<key>list</key><array><integer>1</integer><dict/><array/></array>"
        "<key>nested</key><dict><key>k</key><string>v</string></dict></dict>"));
    ASSERT_NE(root, nullptr);
    // The keys come back in document order, not sorted.
    EXPECT_EQ(root->keys(), (std::vector<std::string>{"name", "count", "ratio", "on", "off", "when", "empty",
                                                      "list", "nested"}));
    EXPECT_EQ(root->stringValue("name"), "fire & ice");
    EXPECT_EQ(root->intValue("count"), -3);
    EXPECT_DOUBLE_EQ(root->doubleValue("ratio"), 0.25);
    EXPECT_TRUE(root->boolValue("on"));
    // Checks the object first, because a plain boolean lookup might not tell a stored false from a
    // key that is absent.
    ASSERT_NE(root->getBool("off"), nullptr);
    EXPECT_FALSE(root->getBool("off")->getValue());
    // Booleans have a type of their own and cannot be read back as numbers.
    EXPECT_EQ(root->getNumber("on"), nullptr);
    // A date is kept as its text and is not converted.
    EXPECT_EQ(root->stringValue("when"), "2024-01-01T00:00:00Z");
    ASSERT_NE(root->getString("empty"), nullptr);
    EXPECT_EQ(root->getString("empty")->getString(), "");
    ASSERT_NE(root->getArray("list"), nullptr);
    EXPECT_EQ(root->getArray("list")->count(), 3u);
    EXPECT_EQ(root->getArray("list")->intValue(0), 1);
    EXPECT_NE(root->getArray("list")->getDictionary(1), nullptr);
    EXPECT_NE(root->getArray("list")->getArray(2), nullptr);
    EXPECT_EQ(root->getDictionary("nested")->stringValue("k"), "v");
    // An array is a valid property list but not a dictionary: parseDictionary gives null for it,
    // while parse returns the array itself.
    EXPECT_EQ(PropertyList::parseDictionary(uitest::plist("<array/>")), nullptr);
    EXPECT_NE(dynamic_cast<engine::Array*>(PropertyList::parse(uitest::plist("<array/>"))), nullptr);
}

TEST(PropertyListTest, MalformedTextGivesNull) {
    testing::Harness harness;
    std::string deep;
    // Builds one level more than the limit, with every tag properly closed, so that depth is the
    // only reason to refuse the text.
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) deep += "<array>";
    for (int i = 0; i < PropertyList::kMaxDepth + 1; ++i) deep += "</array>";
    // The first text breaks off with its elements still open, and the empty text at the end fails
    // the same way. The next two are well-formed XML but have no plist root or nothing inside it.
    // The others break the rules for dict entries, element names and depth.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"XML error", "<plist><dict><key>a</key>"},
        {"no plist value", "<dict><key>a</key><string>b</string></dict>"},
        {"no plist value", "<plist></plist>"},
        {"dict key without a value", uitest::plist("<dict><key>a</key></dict>")},
        {"dict entry without a key", uitest::plist("<dict><string>a</string><string>b</string></dict>")},
        {"unknown element", uitest::plist("<dict><key>a</key><color>red</color></dict>")},
        {"nesting too deep", uitest::plist(deep)},
        {"XML error", ""},
    };
    for (const auto& [reason, text] : cases) {
        SCOPED_TRACE(reason);
        testing::logs().clear();
        EXPECT_EQ(PropertyList::parse(text), nullptr);
        EXPECT_TRUE(testing::logs().contains(reason));
    }
}

}  // namespace
