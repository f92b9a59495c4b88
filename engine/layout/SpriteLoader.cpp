/*
 * Builds sprites and applies layout properties to them one at a time. Color and opacity go to a
 * shared helper first, the sprite's own keys are converted and set here, and the remaining keys
 * fall through to NodeLoader.
 */
#include "engine/layout/SpriteLoader.h"

#include "engine/base/Create.h"
#include "engine/base/ValueCast.h"
#include "engine/layout/FrameLookup.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace engine {

SpriteLoader* SpriteLoader::create() { return engine::create<SpriteLoader>(); }

Node* SpriteLoader::createNode(Node*, LayoutReader*) { return Sprite::create(); }

bool SpriteLoader::applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    auto* sprite = valueCast<Sprite>(node);
    // A node that is not a Sprite still gets the common properties.
    if (sprite == nullptr) return NodeLoader::applyProperty(node, property, context);
    if (applyColorOrOpacity(node, property)) return true;
    const Ref* value = property.getValue();
    bool ok = true;
    switch (property.getKey()) {
        case Key::FRAME:
            // A null frame leaves the sprite as it was; the warning below depends on ok alone.
            if (SpriteFrame* frame = FrameLookup::fromProperty(value, "sprite", ok)) sprite->setSpriteFrame(frame);
            break;
        case Key::FLIP_X:
        case Key::FLIP_Y: {
            bool flipped = false;
            ok = PropertyValues::toBool(value, flipped);
            if (ok && property.getKey() == Key::FLIP_X) sprite->setFlippedX(flipped);
            if (ok && property.getKey() == Key::FLIP_Y) sprite->setFlippedY(flipped);
            break;
        }
        case Key::BLEND: {
            BlendFunc blend;
            ok = PropertyValues::toBlendFunc(value, blend);
            if (ok) sprite->setBlendFunc(blend);
            break;
        }
        default:
            return NodeLoader::applyProperty(node, property, context);
    }
    // A malformed value is warned about but still counts as handled, so NodeLoader is not tried.
    if (!ok) warnWrongForm(property.getName());
    return true;
}

}  // namespace engine
