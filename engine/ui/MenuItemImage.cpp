/*
 * Turns up to three file names into sprites and hands them to MenuItemSprite::init, which makes
 * them children and sizes the item by the normal one.
 */
#include "engine/ui/MenuItemImage.h"

#include "engine/base/Create.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

Node* spriteFromFile(const std::string& file) { return file.empty() ? nullptr : Sprite::create(file); }

}  // namespace

MenuItemImage* MenuItemImage::create() { return engine::create<MenuItemImage>(); }

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, const Callback& callback) {
    // The empty disabled name selects the four-argument overload; without it this call would
    // resolve to itself and recurse.
    return create(normal, selected, std::string(), callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected,
                                     const std::string& disabled, const Callback& callback) {
    return engine::create<MenuItemImage>(normal, selected, disabled, callback);
}

MenuItemImage* MenuItemImage::create(const std::string& normal, const std::string& selected, Ref* target,
                                     SEL_MenuHandler selector) {
    MenuItemImage* item = create(normal, selected);
    if (item != nullptr) item->setCallback(target, selector);
    return item;
}

// With no images the item starts at zero size, until setNormalImage gives it one.
bool MenuItemImage::init() { return MenuItemSprite::init(nullptr, nullptr, nullptr, nullptr); }

bool MenuItemImage::init(const std::string& normal, const std::string& selected, const std::string& disabled,
                         const Callback& callback) {
    // Empty names arrive as null nodes, which MenuItemSprite takes as absent images.
    return MenuItemSprite::init(spriteFromFile(normal), spriteFromFile(selected), spriteFromFile(disabled), callback);
}

}  // namespace engine
