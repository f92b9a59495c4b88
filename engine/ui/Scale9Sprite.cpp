/*
 * Pairs an inner sprite with cap insets and a size of its own. The factories create the sprite
 * first and hand it to init, which refuses null, so a missing image fails the whole creation. The
 * sprite is not a child, so setSpriteRetained alone keeps it alive.
 */
#include "engine/ui/Scale9Sprite.h"

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/ui/Sprite.h"

namespace engine {

Scale9Sprite* Scale9Sprite::create() { return engine::create<Scale9Sprite>(); }

Scale9Sprite* Scale9Sprite::create(const std::string& file, const Rect& capInsets) {
    return engine::create<Scale9Sprite>(Sprite::create(file), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrameName(const std::string& frameName, const Rect& capInsets) {
    return engine::create<Scale9Sprite>(Sprite::createWithSpriteFrameName(frameName), capInsets);
}

Scale9Sprite* Scale9Sprite::createWithSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    return engine::create<Scale9Sprite>(Sprite::createWithSpriteFrame(frame), capInsets);
}

Scale9Sprite::Scale9Sprite() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

Scale9Sprite::~Scale9Sprite() { setSpriteRetained(nullptr); }

bool Scale9Sprite::init() { return Node::init(); }

bool Scale9Sprite::init(Sprite* sprite, const Rect& capInsets) {
    if (sprite == nullptr || !Node::init()) return false;
    setSpriteRetained(sprite);
    capInsets_ = capInsets;
    Node::setContentSize(sprite->getContentSize());
    return true;
}

void Scale9Sprite::setPreferredSize(const Size& size) { Node::setContentSize(size); }

void Scale9Sprite::setSpriteFrame(SpriteFrame* frame, const Rect& capInsets) {
    Sprite* sprite = Sprite::createWithSpriteFrame(frame);
    if (sprite == nullptr) {
        log::warn("Scale9Sprite: null sprite frame ignored");
        return;
    }
    setSpriteRetained(sprite);
    capInsets_ = capInsets;
    // An empty scale-9 sprite takes its size from its first frame, while one already set to 300 by
    // 80 keeps that.
    if (getContentSize() == Size::ZERO) Node::setContentSize(sprite->getContentSize());
}

void Scale9Sprite::setSpriteRetained(Sprite* sprite) {
    if (sprite == sprite_) return;
    // Retaining the new sprite before releasing the old leaves no moment when sprite_ points to a
    // freed one; null just drops the reference.
    if (sprite != nullptr) sprite->retain();
    if (sprite_ != nullptr) sprite_->release();
    sprite_ = sprite;
}

}  // namespace engine
