#pragma once

#include "engine/ui/MenuItem.h"

namespace engine {

class SpriteFrame;

// A menu item with a normal image and optional selected and disabled images (any nodes,
// usually sprites). Its size is the normal image's. updateImagesVisibility shows the disabled
// image while disabled (the normal one when there is none), the selected image while selected
// (the normal one when there is none), and the normal image otherwise.
class MenuItemSprite : public MenuItem {
public:
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled = nullptr,
                                  const Callback& callback = nullptr);
    static MenuItemSprite* create(Node* normal, Node* selected, const Callback& callback);

    bool init(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normalImage_; }
    Node* getSelectedImage() const { return selectedImage_; }
    Node* getDisabledImage() const { return disabledImage_; }
    // A sprite made from the frame; a null frame removes the image.
    void setNormalSpriteFrame(SpriteFrame* frame);
    void setSelectedSpriteFrame(SpriteFrame* frame);
    void setDisabledSpriteFrame(SpriteFrame* frame);

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;
    virtual void updateImagesVisibility();

private:
    // Puts the image in place of `slot` as a child placed by its lower-left corner.
    void replaceImage(Node*& slot, Node* image);

    Node* normalImage_ = nullptr;  // children
    Node* selectedImage_ = nullptr;
    Node* disabledImage_ = nullptr;
};

}  // namespace engine
