#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/core/Node.h"

namespace engine {

class Sprite;
class SpriteFrame;

// A stretchable image: an inner sprite (retained, not a child) with cap insets. The preferred
// size is the content size; it starts as the image's size and is kept when the frame changes.
// Colour and opacity are stored only. Anchored at its centre.
class Scale9Sprite : public Node {
public:
    static Scale9Sprite* create();
    // Null when the file or frame does not exist.
    static Scale9Sprite* create(const std::string& file, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets = Rect::ZERO);
    static Scale9Sprite* createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);

    Scale9Sprite();
    ~Scale9Sprite() override;
    bool init() override;
    bool init(Sprite* sprite, const Rect& capInsets);

    void setPreferredSize(const Size& size);
    const Size& getPreferredSize() const { return getContentSize(); }

    void setCapInsets(const Rect& capInsets) { capInsets_ = capInsets; }
    const Rect& getCapInsets() const { return capInsets_; }

    // A null frame is logged and changes nothing. A zero preferred size becomes the frame's size.
    virtual void setSpriteFrame(SpriteFrame* frame, const Rect& capInsets = Rect::ZERO);
    // The inner sprite, for its texture and frame; null for an empty scale-9 sprite.
    Sprite* getSprite() const { return sprite_; }

private:
    void setSpriteRetained(Sprite* sprite);

    Sprite* sprite_ = nullptr;
    Rect capInsets_;
};

}  // namespace engine
