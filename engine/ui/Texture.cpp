/*
 * Holds an image's pixel size and path, and works out the content size from the Director's scale
 * factor at each call, so a later change of the factor shows at once.
 */
#include "engine/ui/Texture.h"

#include "engine/base/Create.h"
#include "engine/core/Director.h"

namespace engine {
namespace {

Texture::PixelFormat defaultPixelFormat = Texture::PixelFormat::RGBA8888;

}  // namespace

Texture* Texture::create(int pixelsWide, int pixelsHigh, const std::string& path) {
    return engine::create<Texture>(pixelsWide, pixelsHigh, path);
}

bool Texture::init(int pixelsWide, int pixelsHigh, const std::string& path) {
    // Zero is accepted; a negative size fails before any field changes.
    if (pixelsWide < 0 || pixelsHigh < 0) return false;
    pixelsWide_ = pixelsWide;
    pixelsHigh_ = pixelsHigh;
    path_ = path;
    return true;
}

Size Texture::getContentSizeInPixels() const {
    return Size(static_cast<float>(pixelsWide_), static_cast<float>(pixelsHigh_));
}

Size Texture::getContentSize() const {
    const float factor = Director::getInstance()->getContentScaleFactor();
    // 200 pixels at factor 2 give 100; without a positive factor the pixel size stands.
    return factor > 0 ? getContentSizeInPixels() / factor : getContentSizeInPixels();
}

void Texture::setDefaultPixelFormat(PixelFormat format) { defaultPixelFormat = format; }

Texture::PixelFormat Texture::getDefaultPixelFormat() { return defaultPixelFormat; }

}  // namespace engine
