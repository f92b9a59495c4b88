/*
 * Checks textures, sprites and stretchable panels from the image file up to the sizes they report.
 * Tests write PNG headers into the harness's resource directory, load them through the shared
 * texture cache, and build sprites or frames on top. A size starts as pixels in the header, is
 * divided by the content scale factor, and becomes the content size unless a frame's untrimmed
 * size or a preferred size replaces it. Pointer comparisons show when a texture is shared and when
 * a frame is built anew.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Director.h"
#include "engine/testing/Captures.h"
#include "engine/testing/Frames.h"
#include "engine/testing/Harness.h"
#include "engine/tests/UiResourceFiles.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace {

using engine::Rect;
using engine::Scale9Sprite;
using engine::Size;
using engine::Sprite;
using engine::SpriteFrame;
using engine::Texture;
using engine::TextureCache;
using engine::Vec2;
namespace testing = engine::testing;

class SpriteTest : public ::testing::Test {
protected:
    void writeResource(const std::string& path, const std::string& bytes) {
        uitest::writeFile(harness.resourcePath(), path, bytes);
    }

    testing::Harness harness;
};

// The width and height are compared only when valid is true; the refused cases leave them at 0.
struct PngCase {
    const char* name;
    std::string bytes;
    bool valid;
    int width;
    int height;
};

TEST_F(SpriteTest, TextureSizeComesFromThePngHeader) {
    std::string wrongSignature = uitest::pngHead(4, 4);
    // Byte 0 of the signature is 0x89, so index 1 is its letter P.
    wrongSignature[1] = 'Q';
    std::string wrongChunk = uitest::pngHead(4, 4);
    // The chunk type sits at bytes 12 to 15, after the 8-byte signature and the 4-byte chunk
    // length.
    wrongChunk.replace(12, 4, "IDAT");
    // The limits are covered from both sides: 0x7FFFFFFF, the largest 32-bit signed value, is
    // accepted, and 0x80000000 is refused. Cutting at 20 bytes keeps the width but loses the
    // height. The text file is longer than a header, so it must fail on its content and not on its
    // length.
    const std::vector<PngCase> cases = {
        {"signature and IHDR only", uitest::pngHead(64, 32), true, 64, 32},
        {"complete image", uitest::tinyPng(), true, 3, 2},
        {"largest size", uitest::pngHead(0x7FFFFFFF, 1), true, 0x7FFFFFFF, 1},
        {"wrong signature", wrongSignature, false, 0, 0},
        {"first chunk not IHDR", wrongChunk, false, 0, 0},
        {"truncated header", uitest::pngHead(4, 4).substr(0, 20), false, 0, 0},
        {"zero width", uitest::pngHead(0, 4), false, 0, 0},
        {"height beyond 2^31 - 1", uitest::pngHead(4, 0x80000000u), false, 0, 0},
        {"text file", "just some text, long enough to hold a header", false, 0, 0},
        {"empty file", "", false, 0, 0},
    };
    int index = 0;
    for (const PngCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own file name, because the cache would answer a repeated name with
        // the texture loaded before.
        const std::string file = "images/case" + std::to_string(index++) + ".png";
        writeResource(file, c.bytes);
        testing::logs().clear();
        Texture* texture = TextureCache::getInstance()->addImage(file);
        if (!c.valid) {
            EXPECT_EQ(texture, nullptr);
            EXPECT_TRUE(testing::logs().contains("not a PNG image: " + file));
            continue;
        }
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getPixelsWide(), c.width);
        EXPECT_EQ(texture->getPixelsHigh(), c.height);
        EXPECT_EQ(texture->getPath(), harness.resourcePath() + file);
    }
    EXPECT_EQ(TextureCache::getInstance()->addImage("images/missing.png"), nullptr);
    EXPECT_TRUE(testing::logs().contains("image not found: images/missing.png"));
}

TEST_F(SpriteTest, ContentSizeIsPixelsOverTheContentScaleFactor) {
    writeResource("big.png", uitest::pngHead(64, 32));
    // Set before the image is loaded, so that both the texture and the sprite use it: 64 by 32
    // pixels become 32 by 16 points, while the size in pixels does not change.
    engine::Director::getInstance()->setContentScaleFactor(2);
    Texture* texture = TextureCache::getInstance()->addImage("big.png");
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->getContentSizeInPixels(), Size(64, 32));
    EXPECT_EQ(texture->getContentSize(), Size(32, 16));
    Sprite* sprite = Sprite::create("big.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getContentSize(), Size(32, 16));
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 32, 16));
}

TEST_F(SpriteTest, CacheSharesTexturesAndPurgesThoseOnlyItHolds) {
    writeResource("a.png", uitest::pngHead(8, 8));
    writeResource("b.png", uitest::pngHead(4, 4));
    TextureCache* cache = engine::Director::getInstance()->getTextureCache();
    ASSERT_EQ(cache, TextureCache::getInstance());
    Texture* a = cache->addImage("a.png");
    Texture* b = cache->addImage("b.png");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(cache->addImage("a.png"), a);
    // The relative name and the full path lead to one cache entry, so an image is not loaded twice
    // under two spellings.
    EXPECT_EQ(cache->addImage(harness.resourcePath() + "a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("c.png"), nullptr);

    // The retained sprite keeps a.png's texture in use. Nothing holds b.png once the pool is
    // drained, so the purge removes only that one.
    Sprite* holder = Sprite::create("a.png");
    holder->retain();
    testing::drainPool();
    cache->removeUnusedTextures();
    EXPECT_EQ(cache->getTextureForKey("a.png"), a);
    EXPECT_EQ(cache->getTextureForKey("b.png"), nullptr);

    // Unlike the purge, this removes the entry even though the texture is in use. The texture
    // lives on through the sprite's reference, and the next lookup finds nothing.
    cache->removeTexture(a);
    EXPECT_EQ(cache->getTextureForKey("a.png"), nullptr);
    EXPECT_EQ(holder->getTexture(), a);  // the sprite still holds it
    EXPECT_EQ(a->getPixelsWide(), 8);
    holder->release();
}

TEST_F(SpriteTest, CreatorsGiveNullForMissingFilesAndFrames) {
    EXPECT_EQ(Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Sprite::createWithSpriteFrameName("nothing.png"), nullptr);
    EXPECT_TRUE(testing::logs().contains("no sprite frame named nothing.png"));
    EXPECT_EQ(Sprite::createWithSpriteFrame(nullptr), nullptr);
    EXPECT_EQ(Sprite::createWithTexture(nullptr, Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(SpriteFrame::create("nothing.png", Rect(0, 0, 1, 1)), nullptr);
    EXPECT_EQ(Scale9Sprite::create("nothing.png"), nullptr);
    EXPECT_EQ(Scale9Sprite::createWithSpriteFrameName("nothing.png"), nullptr);

    // Having no image is not a failure: a sprite created without a file exists, with zero size and
    // no frame, and only a named file that cannot be found gives null.
    Sprite* empty = Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getTexture(), nullptr);
    EXPECT_EQ(empty->getContentSize(), Size::ZERO);
    EXPECT_EQ(empty->getSpriteFrame(), nullptr);
    EXPECT_EQ(empty->getAnchorPoint(), Vec2::ANCHOR_MIDDLE);
}

TEST_F(SpriteTest, FramesSetTextureRectangleAndUntrimmedSize) {
    writeResource("atlas.png", uitest::pngHead(128, 128));
    Texture* texture = TextureCache::getInstance()->addImage("atlas.png");
    // The visible part is 30 by 40 within an untrimmed 36 by 44. The sprite takes its content size
    // from the latter, so trimming does not shift the layout.
    SpriteFrame* trimmed = SpriteFrame::createWithTexture(texture, Rect(10, 20, 30, 40), true, Vec2(1, -2), Size(36, 44));
    engine::SpriteFrameCache::getInstance()->addSpriteFrame(trimmed, "hero.png");

    Sprite* sprite = Sprite::createWithSpriteFrameName("hero.png");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->getTexture(), texture);
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 20, 30, 40));
    EXPECT_TRUE(sprite->isTextureRectRotated());
    EXPECT_EQ(sprite->getContentSize(), Size(36, 44));

    // The sprite builds a new frame from its own state, so the values match but the pointer
    // differs from the cached frame.
    SpriteFrame* copy = sprite->getSpriteFrame();
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, trimmed);
    EXPECT_EQ(copy->getTexture(), texture);
    EXPECT_EQ(copy->getRect(), trimmed->getRect());
    EXPECT_EQ(copy->getOffset(), Vec2(1, -2));
    EXPECT_EQ(copy->getOriginalSize(), Size(36, 44));

    // Setting a bare rectangle drops what the frame had set: the content size becomes that of the
    // rectangle and the rotation is cleared.
    sprite->setTextureRect(Rect(0, 0, 16, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    EXPECT_FALSE(sprite->isTextureRectRotated());

    // An unknown name leaves the sprite as it was, so the 16 by 8 rectangle must survive.
    sprite->setSpriteFrame("unknown.png");
    EXPECT_EQ(sprite->getTextureRect(), Rect(0, 0, 16, 8));
    sprite->setSpriteFrame("hero.png");
    EXPECT_EQ(sprite->getContentSize(), Size(36, 44));
}

TEST_F(SpriteTest, Scale9PreferredSizeIsTheContentSize) {
    writeResource("panel.png", uitest::pngHead(40, 30));
    writeResource("other.png", uitest::pngHead(10, 10));
    Scale9Sprite* panel = Scale9Sprite::create("panel.png", Rect(5, 5, 30, 20));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getPreferredSize(), Size(40, 30));
    EXPECT_EQ(panel->getCapInsets(), Rect(5, 5, 30, 20));
    ASSERT_NE(panel->getSprite(), nullptr);
    EXPECT_EQ(panel->getSprite()->getTexture(), TextureCache::getInstance()->getTextureForKey("panel.png"));

    panel->setPreferredSize(Size(200, 60));
    EXPECT_EQ(panel->getContentSize(), Size(200, 60));
    // The panel already has a size, so the new frame changes only the image: it stays 200 by 60
    // and does not shrink to 10 by 10.
    panel->setSpriteFrame(SpriteFrame::create("other.png", Rect(0, 0, 10, 10)));
    EXPECT_EQ(panel->getPreferredSize(), Size(200, 60));
    EXPECT_EQ(panel->getSprite()->getTexture(), TextureCache::getInstance()->getTextureForKey("other.png"));

    Scale9Sprite* empty = Scale9Sprite::create();
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->getSprite(), nullptr);
    // A panel that had no image takes the size of its first frame.
    empty->setSpriteFrame(SpriteFrame::create("other.png", Rect(0, 0, 10, 10)));
    EXPECT_EQ(empty->getPreferredSize(), Size(10, 10));
}

}  // namespace
