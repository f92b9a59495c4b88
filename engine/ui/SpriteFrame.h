#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class Texture;

// A rectangle of a texture (retained), in points, with its trim offset and untrimmed size.
class SpriteFrame : public Ref {
public:
    // Null when the image cannot be loaded.
    static SpriteFrame* create(const std::string& file, const Rect& rect);
    // The original size defaults to the rectangle's size. Null for a null texture.
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect);
    static SpriteFrame* createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                          const Size& originalSize);

    ~SpriteFrame() override;
    bool init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize);

    const Rect& getRect() const { return rect_; }
    const Size& getOriginalSize() const { return originalSize_; }
    const Vec2& getOffset() const { return offset_; }
    Texture* getTexture() const { return texture_; }
    bool isRotated() const { return rotated_; }

private:
    Texture* texture_ = nullptr;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

}  // namespace engine
