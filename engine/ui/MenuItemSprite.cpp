/*
 * Holds up to three images as children and shows at most one, chosen from the enabled and selected
 * flags kept by MenuItem. Each setter and state change here recomputes the visibility from the
 * current fields. The size follows the normal image alone, so the touch area stays the same when
 * another image is shown.
 */
#include "engine/ui/MenuItemSprite.h"

#include "engine/base/Create.h"
#include "engine/ui/Sprite.h"

namespace engine {
namespace {

Node* spriteFor(SpriteFrame* frame) { return frame != nullptr ? Sprite::createWithSpriteFrame(frame) : nullptr; }

}  // namespace

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    return engine::create<MenuItemSprite>(normal, selected, disabled, callback);
}

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, const Callback& callback) {
    return create(normal, selected, nullptr, callback);
}

bool MenuItemSprite::init(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    if (!initWithCallback(callback)) return false;
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    return true;
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    if (image == slot) return;
    // The old child is removed before the slot is overwritten, because the slot holds the pointer
    // needed to remove it.
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint(Vec2::ZERO);
        image->setPosition(0, 0);
        addChild(image);
    }
    // Hides a new image at once if the state does not call for it, such as a selected image given
    // to an unselected item.
    updateImagesVisibility();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normalImage_, image);
    // Runs even when the image is unchanged, so setting it again picks up a changed size.
    setContentSize(normalImage_ != nullptr ? normalImage_->getContentSize() : Size::ZERO);
}

void MenuItemSprite::setSelectedImage(Node* image) { replaceImage(selectedImage_, image); }

void MenuItemSprite::setDisabledImage(Node* image) { replaceImage(disabledImage_, image); }

void MenuItemSprite::setNormalSpriteFrame(SpriteFrame* frame) { setNormalImage(spriteFor(frame)); }

void MenuItemSprite::setSelectedSpriteFrame(SpriteFrame* frame) { setSelectedImage(spriteFor(frame)); }

void MenuItemSprite::setDisabledSpriteFrame(SpriteFrame* frame) { setDisabledImage(spriteFor(frame)); }

void MenuItemSprite::selected() {
    // The base call comes first because updateImagesVisibility reads the flag it sets.
    MenuItem::selected();
    updateImagesVisibility();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    updateImagesVisibility();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    updateImagesVisibility();
}

void MenuItemSprite::updateImagesVisibility() {
    Node* shown = normalImage_;
    if (!isEnabled()) {
        // Disabled outranks selected: a selected item that is disabled and has no disabled image
        // shows the normal one.
        if (disabledImage_ != nullptr) shown = disabledImage_;
    } else if (isSelected() && selectedImage_ != nullptr) {
        shown = selectedImage_;
    }
    for (Node* image : {normalImage_, selectedImage_, disabledImage_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

}  // namespace engine
