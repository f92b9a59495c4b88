/*
 * Checks which of a menu item's normal, selected and disabled images is visible in each state, and
 * that the item takes its size from the normal image. The first test builds items from sprites and
 * sets their state by hand. The second loads images from a file it writes itself, then swaps the
 * normal one.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "engine/testing/Harness.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/MenuItemSprite.h"
#include "engine/ui/Sprite.h"

namespace {

using engine::MenuItemImage;
using engine::MenuItemSprite;
using engine::Node;
using engine::Rect;
using engine::Size;
using engine::Sprite;
namespace testing = engine::testing;

// The texture rectangle alone gives the sprite its size, so no image file is needed.
Sprite* image(float width, float height) {
    Sprite* sprite = Sprite::create();
    sprite->setTextureRect(Rect(0, 0, width, height));
    return sprite;
}

TEST(MenuItemSpriteTest, TheImageShownFollowsEnabledAndSelected) {
    testing::Harness harness;
    struct Case {
        std::string name;
        bool withSelected, withDisabled, enabled, selected;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"normal", true, true, true, false, "normal"},
        {"selected", true, true, true, true, "selected"},
        {"selected, no selected image", false, true, true, true, "normal"},
        {"disabled", true, true, false, false, "disabled"},
        {"disabled, no disabled image", true, false, false, false, "normal"},
    };
    for (const Case& c : cases) {
        Node* normal = image(80, 30);
        Node* selected = c.withSelected ? image(80, 30) : nullptr;
        Node* disabled = c.withDisabled ? image(80, 30) : nullptr;
        MenuItemSprite* item = MenuItemSprite::create(normal, selected, disabled);
        item->setEnabled(c.enabled);
        if (c.selected) item->selected();
        // The names of all visible images are joined, so two showing at once would give
        // "normalselected" and fail.
        std::string shown;
        if (normal->isVisible()) shown += "normal";
        if (selected != nullptr && selected->isVisible()) shown += "selected";
        if (disabled != nullptr && disabled->isVisible()) shown += "disabled";
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(item->getContentSize(), Size(80, 30));
        if (c.selected) {
            item->unselected();
            // Both cases that select the item leave it enabled, so the normal image must be back.
            EXPECT_TRUE(normal->isVisible() || !c.enabled) << c.name;
        }
    }
}

TEST(MenuItemSpriteTest, ImagesFromFilesAndReplacedImages) {
    testing::Harness harness;
    // The explicit length keeps the zero bytes; without it the string would end at the first one.
    std::string png("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x40\0\0\0\x20\x08\x06\0\0\0\0\0\0\0", 33);
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // create reads it.
    std::ofstream(harness.resourcePath() + "/button.png", std::ios::binary) << png;
    // A missing disabled image must not make create fail; the item just has none.
    MenuItemImage* item = MenuItemImage::create("button.png", "button.png", "missing.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(64, 32));
    EXPECT_NE(item->getSelectedImage(), nullptr);
    EXPECT_EQ(item->getDisabledImage(), nullptr);

    Node* wider = image(100, 32);
    // The replacement becomes a child of the item and widens it from 64 to 100.
    item->setNormalImage(wider);
    EXPECT_EQ(item->getContentSize(), Size(100, 32));
    EXPECT_EQ(wider->getParent(), item);
}

}  // namespace
