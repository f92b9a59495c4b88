/*
 * Resolves a name from a layout to a sprite frame, trying the frame cache first and then an image
 * file, whose whole texture becomes the frame.
 */
#include "engine/layout/FrameLookup.h"

#include "engine/base/EngineLog.h"
#include "engine/base/Rect.h"
#include "engine/layout/PropertyValues.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace engine {

SpriteFrame* FrameLookup::find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return frame;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(name);
    if (fullPath.empty()) return nullptr;
    Texture* texture = TextureCache::getInstance()->addImage(fullPath);
    if (texture == nullptr) return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

// Separates two failures that both return null: a value that is not a string clears wellFormed and
// is left for the caller to report, while a name that finds nothing is logged here with wellFormed
// true.
SpriteFrame* FrameLookup::fromProperty(const Ref* value, const char* what, bool& wellFormed) {
    const std::string* name = PropertyValues::asString(value);
    wellFormed = name != nullptr;
    if (!wellFormed) return nullptr;
    SpriteFrame* frame = find(*name);
    if (frame == nullptr) log::warn("layout: frame or file '%s' not found; the %s stays empty", name->c_str(), what);
    return frame;
}

}  // namespace engine
