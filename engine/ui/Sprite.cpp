/*
 * Builds and updates sprites from image files, textures or sprite frames. The factories that take
 * a source end in an init that takes a retain on the texture through setTextureRetained and stores
 * rectangle, rotation, trim offset and untrimmed size together through applyFrameGeometry. The
 * setters use the same two helpers, so the reference count and the content size are each kept
 * right in one place.
 */
#include "engine/ui/Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace engine {

Sprite* Sprite::create() { return engine::create<Sprite>(); }

Sprite* Sprite::create(const std::string& file) { return engine::create<Sprite>(file); }

Sprite* Sprite::createWithSpriteFrameName(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log::warn("Sprite: no sprite frame named %s", frameName.c_str());
        return nullptr;
    }
    return createWithSpriteFrame(frame);
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) { return engine::create<Sprite>(frame); }

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& rect) {
    return engine::create<Sprite>(texture, rect);
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    // Checked here because the next line already reads the texture's size, before init could
    // refuse a null.
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

Sprite::Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Sprite::~Sprite() {
    if (texture_ != nullptr) texture_->release();
}

bool Sprite::init() { return Node::init(); }

bool Sprite::init(const std::string& file) {
    Texture* texture = TextureCache::getInstance()->addImage(file);
    if (texture == nullptr) return false;
    return init(texture, Rect(Vec2::ZERO, texture->getContentSize()));
}

bool Sprite::init(SpriteFrame* frame) {
    // The null test comes first, so a missing frame fails before the node is set up.
    if (frame == nullptr || !Node::init()) return false;
    setSpriteFrame(frame);
    return true;
}

bool Sprite::init(Texture* texture, const Rect& rect) {
    if (texture == nullptr || !Node::init()) return false;
    setTextureRetained(texture);
    setTextureRect(rect);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) {
        log::warn("Sprite: null sprite frame ignored");
        return;
    }
    setTextureRetained(frame->getTexture());
    applyFrameGeometry(frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
}

void Sprite::setSpriteFrame(const std::string& frameName) {
    SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(frameName);
    if (frame == nullptr) {
        log::warn("Sprite: no sprite frame named %s", frameName.c_str());
        return;
    }
    setSpriteFrame(frame);
}

SpriteFrame* Sprite::getSpriteFrame() const {
    if (texture_ == nullptr) return nullptr;
    // The result is a separate object, so comparing its pointer with that of a cached frame does
    // not show whether the two look alike.
    return SpriteFrame::createWithTexture(texture_, rect_, rectRotated_, offset_, originalSize_);
}

// Null is accepted and leaves the sprite without a texture, while rectangle and content size stay
// as they were.
void Sprite::setTexture(Texture* texture) { setTextureRetained(texture); }

void Sprite::setTextureRect(const Rect& rect) { applyFrameGeometry(rect, false, Vec2::ZERO, rect.size); }

// Setting the same texture again returns early and leaves its count alone. Otherwise the new one
// is retained before the old one is let go, so texture_ holds exactly one retain at a time.
void Sprite::setTextureRetained(Texture* texture) {
    if (texture == texture_) return;
    if (texture != nullptr) texture->retain();
    if (texture_ != nullptr) texture_->release();
    texture_ = texture;
}

void Sprite::applyFrameGeometry(const Rect& rect, bool rotated, const Vec2& offset, const Size& originalSize) {
    rect_ = rect;
    rectRotated_ = rotated;
    offset_ = offset;
    originalSize_ = originalSize;
    // Layout follows the untrimmed size: a 30x20 rectangle trimmed from a 40x40 image still makes
    // a 40x40 node.
    setContentSize(originalSize);
}

}  // namespace engine
