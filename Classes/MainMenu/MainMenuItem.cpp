/*
 * Picks which of an item's three images is visible and tints the badge to match, redoing the
 * choice when the badge or the sticky flag changes.
 */
#include "Classes/MainMenu/MainMenuItem.h"

#include "engine/base/Create.h"

MainMenuItem* MainMenuItem::create() { return engine::create<MainMenuItem>(); }

void MainMenuItem::setBadge(engine::Node* badge) {
    badge_ = badge;
    updateImagesVisibility();
}

void MainMenuItem::setStickySelected(bool sticky) {
    stickySelected_ = sticky;
    updateImagesVisibility();
}

void MainMenuItem::showOnly(engine::Node* shown) {
    for (engine::Node* image : {getNormalImage(), getSelectedImage(), getDisabledImage()}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

void MainMenuItem::setBadgeGrey(bool grey) {
    if (badge_ == nullptr) return;
    const std::uint8_t level = grey ? kDisabledBadgeGrey : 255;
    badge_->setColor(engine::Color3B(level, level, level));
}

// Sticky wins over disabled, so a disabled entry of the current screen keeps its selected image
// and an ungreyed badge. A missing selected or disabled image falls through to the next case.
void MainMenuItem::updateImagesVisibility() {
    if (getSelectedImage() != nullptr && stickySelected_) {
        showOnly(getSelectedImage());
        setBadgeGrey(false);
    } else if (!isEnabled() && getDisabledImage() != nullptr) {
        showOnly(getDisabledImage());
        setBadgeGrey(true);
    } else {
        showOnly(getNormalImage());
        setBadgeGrey(false);
    }
}

void MainMenuItem::unselected() {
    engine::MenuItemImage::unselected();
    // The base call may have brought back the normal image, so sticky is applied again.
    const bool sticky = getSelectedImage() != nullptr && stickySelected_;
    if (getNormalImage() != nullptr) getNormalImage()->setVisible(!sticky);
    if (getSelectedImage() != nullptr) getSelectedImage()->setVisible(sticky);
    if (sticky) setBadgeGrey(false);
}
