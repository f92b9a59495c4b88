#include "engine/layout/FrameLookup.h"

#include "engine/base/Rect.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"

namespace engine {

SpriteFrame* FrameLookup::find(const std::string& name) {
    if (name.empty()) return nullptr;
    if (SpriteFrame* frame = SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) return frame;
    if (FileUtils::getInstance()->fullPathForFilename(name).empty()) return nullptr;
    Texture* texture = TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) return nullptr;
    return SpriteFrame::createWithTexture(texture, Rect(Vec2(0, 0), texture->getContentSize()));
}

}  // namespace engine
