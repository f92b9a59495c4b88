#pragma once

#include "engine/ui/MenuItemImage.h"

// An entry of the bottom menu: an image menu item that can stay looking selected (the entry of
// the current screen) and that greys the number badge it keeps while it is shown disabled.
// Main thread only.
class MainMenuItem : public engine::MenuItemImage {
public:
    static constexpr std::uint8_t kDisabledBadgeGrey = 166;

    static MainMenuItem* create();

    void updateImagesVisibility() override;
    void unselected() override;
    // The badge's visible background, coloured with the item; not retained.
    virtual engine::Node* getBadge() const { return badge_; }
    virtual void setBadge(engine::Node* badge);

    // While set, the item shows its selected image whatever its state.
    void setStickySelected(bool sticky);
    bool isStickySelected() const { return stickySelected_; }

private:
    void showOnly(engine::Node* shown);
    void setBadgeGrey(bool grey);

    engine::Node* badge_ = nullptr;
    bool stickySelected_ = false;
};
