/*
 * Creates scale-9 sprites and applies their frame, insets and preferred size, trying color and
 * opacity first and passing other keys to the base kind. Properties act in list order, and insets
 * are measured against the sprite present at that moment, so the frame has to come before the
 * insets in a layout.
 */
#include "engine/layout/Scale9SpriteLoader.h"

#include <algorithm>

#include "engine/base/Create.h"
#include "engine/layout/FrameLookup.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {
namespace {

// The centre rectangle left by the insets inside the current frame.
Rect capInsetsFor(const Scale9Sprite& sprite, const float (&insets)[4]) {
    // A 60 by 40 frame with insets 10, 5, 10, 5 gives x 10, y 5, width 40 and height 30. Insets
    // that overlap, or a missing inner sprite, bring the width and height down to zero instead of
    // below it.
    const Size frameSize = sprite.getSprite() != nullptr ? sprite.getSprite()->getContentSize() : Size::ZERO;
    const float left = insets[0];
    const float top = insets[1];
    const float right = insets[2];
    const float bottom = insets[3];
    return Rect(left, top, std::max(0.0f, frameSize.width - left - right),
                std::max(0.0f, frameSize.height - top - bottom));
}

}  // namespace

Scale9SpriteLoader* Scale9SpriteLoader::create() { return engine::create<Scale9SpriteLoader>(); }

Node* Scale9SpriteLoader::createNode(Node*, LayoutReader*) { return Scale9Sprite::create(); }

bool Scale9SpriteLoader::applyProperty(Node* node, const LayoutProperty& property,
                                       const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    auto* sprite = dynamic_cast<Scale9Sprite*>(node);
    if (sprite == nullptr) return NodeLoader::applyProperty(node, property, context);
    if (applyColorOrOpacity(node, property)) return true;
    const Ref* value = property.getValue();
    bool ok = true;
    switch (property.getKey()) {
        case Key::FRAME:
            if (SpriteFrame* frame = FrameLookup::fromProperty(value, "scale-9 sprite", ok)) {
                // The current cap insets are handed over with the new frame. When no frame is
                // found, the sprite stays as it is.
                sprite->setSpriteFrame(frame, sprite->getCapInsets());
            }
            break;
        case Key::INSETS: {
            float insets[4] = {0, 0, 0, 0};
            ok = PropertyValues::toInsets(value, insets);
            if (ok) sprite->setCapInsets(capInsetsFor(*sprite, insets));
            break;
        }
        // Separate from the common size property, which the base kind applies as the content size.
        case Key::PREFERRED_SIZE: {
            Size size;
            ok = PropertyValues::toSize(value, context.parentSize, size);
            if (ok) sprite->setPreferredSize(size);
            break;
        }
        default:
            return NodeLoader::applyProperty(node, property, context);
    }
    if (!ok) warnWrongForm(property.getName());
    return true;
}

}  // namespace engine
