#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/core/BlendFunc.h"
#include "engine/core/Node.h"

namespace engine {

class SpriteFrame;
class Texture;

// An image node: a texture (retained) and a rectangle of it. The content size is the frame's
// original (untrimmed) size. A sprite keeps the texture and rectangle of the frame it was made
// from, not the frame itself, so a cache purge drops frames that nobody else retains. Flips and
// blending are stored only. Anchored at its centre.
class Sprite : public Node {
public:
    // An empty sprite: no texture, zero size.
    static Sprite* create();
    // Each returns null when the file or frame does not exist.
    static Sprite* create(const std::string& file);
    static Sprite* createWithSpriteFrameName(const std::string& frameName);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    static Sprite* createWithTexture(Texture* texture, const Rect& rect);
    // The whole texture.
    static Sprite* createWithTexture(Texture* texture);

    Sprite();
    ~Sprite() override;
    bool init() override;
    bool init(const std::string& file);
    bool init(SpriteFrame* frame);
    bool init(Texture* texture, const Rect& rect);

    // A null frame, or a name that is not cached, is logged and changes nothing.
    virtual void setSpriteFrame(SpriteFrame* frame);
    virtual void setSpriteFrame(const std::string& frameName);
    // A new frame made from the current texture and rectangle; null without a texture.
    SpriteFrame* getSpriteFrame() const;

    // Keeps the rectangle.
    virtual void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_; }
    // The rectangle becomes the content size, untrimmed and unrotated.
    virtual void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    const Vec2& getOffsetPosition() const { return offset_; }

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendFunc(const BlendFunc& blend) { blendFunc_ = blend; }
    const BlendFunc& getBlendFunc() const { return blendFunc_; }

private:
    void setTextureRetained(Texture* texture);
    void applyFrameGeometry(const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    Texture* texture_ = nullptr;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offset_;
    Size originalSize_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendFunc blendFunc_ = BlendFunc::ALPHA_PREMULTIPLIED;
};

}  // namespace engine
