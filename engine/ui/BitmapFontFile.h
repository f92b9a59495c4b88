#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Reads what labels need from a text ".fnt" bitmap-font description: the `lineHeight` of its
// `common` line.
class BitmapFontFile {
public:
    // Empty when the text has no `common` line with a non-negative integer lineHeight.
    static std::optional<float> parseLineHeight(std::string_view text);
    // Empty (and an engine log line) when the file cannot be found or has no lineHeight.
    static std::optional<float> readLineHeight(const std::string& fntFile);
};

}  // namespace engine
