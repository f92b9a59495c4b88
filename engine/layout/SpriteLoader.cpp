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

bool SpriteLoader::applyProperty(Node* node, const std::string& name, const Ref* value,
                                 const PropertyContext& context) const {
    auto* sprite = valueCast<Sprite>(node);
    if (sprite == nullptr) return NodeLoader::applyProperty(node, name, value, context);
    if (applyColorOrOpacity(node, name, value)) return true;
    bool ok = true;
    if (name == "frame") {
        if (SpriteFrame* frame = FrameLookup::fromProperty(value, "sprite", ok)) sprite->setSpriteFrame(frame);
    } else if (name == "flipX" || name == "flipY") {
        bool flipped = false;
        ok = PropertyValues::toBool(value, flipped);
        if (ok && name == "flipX") sprite->setFlippedX(flipped);
        if (ok && name == "flipY") sprite->setFlippedY(flipped);
    } else if (name == "blend") {
        BlendFunc blend;
        ok = PropertyValues::toBlendFunc(value, blend);
        if (ok) sprite->setBlendFunc(blend);
    } else {
        return NodeLoader::applyProperty(node, name, value, context);
    }
    if (!ok) warnWrongForm(name);
    return true;
}

}  // namespace engine
