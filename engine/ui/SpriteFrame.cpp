/*
 * Makes frames that tie a rectangle of a texture to its trim data and keep that texture alive. The
 * factories all end in the five-argument createWithTexture, and init is where a null texture is
 * refused.
 */
#include "engine/ui/SpriteFrame.h"

#include "engine/base/Create.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file, const Rect& rect) {
    // A failed load passes null on, which init turns down.
    return createWithTexture(TextureCache::getInstance()->addImage(file), rect);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    return createWithTexture(texture, rect, false, Vec2::ZERO, rect.size);
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                                            const Size& originalSize) {
    return engine::create<SpriteFrame>(texture, rect, rotated, offset, originalSize);
}

SpriteFrame::~SpriteFrame() {
    if (texture_ != nullptr) texture_->release();
}

bool SpriteFrame::init(Texture* texture, const Rect& rect, bool rotated, const Vec2& offset,
                       const Size& originalSize) {
    // Refused before anything is stored, so the destructor then finds no texture to release.
    if (texture == nullptr) return false;
    texture->retain();
    texture_ = texture;
    rect_ = rect;
    rotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    return true;
}

}  // namespace engine
