#pragma once

#include <string>
#include <utility>

namespace engine {

// The font of a TTF label. An empty font file means a system-font label.
struct TTFConfig {
    std::string fontFilePath;
    float fontSize = 12;
    int outlineSize = 0;

    TTFConfig() = default;
    TTFConfig(std::string filePath, float size = 12, int outline = 0)
        : fontFilePath(std::move(filePath)), fontSize(size), outlineSize(outline) {}
};

}  // namespace engine
