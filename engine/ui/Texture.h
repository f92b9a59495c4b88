#pragma once

#include <string>

#include "engine/base/Ref.h"
#include "engine/base/Size.h"

namespace engine {

// An image known by its pixel size only (read from the PNG header); nothing is decoded or
// uploaded. The content size is the pixel size divided by the Director's content scale factor.
class Texture : public Ref {
public:
    // Stored only.
    enum class PixelFormat { RGBA8888, RGB888, RGB565, RGBA4444, RGB5A1, A8, AI88 };

    static Texture* create(int pixelsWide, int pixelsHigh, const std::string& path);
    bool init(int pixelsWide, int pixelsHigh, const std::string& path);

    int getPixelsWide() const { return pixelsWide_; }
    int getPixelsHigh() const { return pixelsHigh_; }
    Size getContentSizeInPixels() const;
    Size getContentSize() const;
    // The resolved file path the texture was read from.
    const std::string& getPath() const { return path_; }

    static void setDefaultPixelFormat(PixelFormat format);
    static PixelFormat getDefaultPixelFormat();

private:
    int pixelsWide_ = 0;
    int pixelsHigh_ = 0;
    std::string path_;
};

}  // namespace engine
