#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// One laid-out line of text.
struct TextLine {
    float width = 0;
    float height = 0;
};

// A piece of text in one font size.
struct TextRun {
    std::string_view text;
    float fontSize = 0;
};

// The engine's text metric, used instead of real fonts so that sizes are reproducible:
// - advance of a code point: 0 for controls below U+0020 and combining marks (U+0300-U+036F,
//   U+3099-U+309A), 0.5 x size below U+0080, 1.0 x size for every other code point;
// - line height 1.25 x size (on a line of mixed sizes, the largest);
// - "\n" always breaks; with a wrap width W > 0 a character that would make the line wider
//   than W starts a new line, and a line holds at least one character.
// An empty text has no lines. Invalid UTF-8 bytes count as one replacement character each.
class TextMetrics {
public:
    static std::vector<char32_t> decodeUtf8(std::string_view text);
    static float advance(char32_t codePoint, float fontSize);
    static float lineHeight(float fontSize) { return 1.25f * fontSize; }

    // The runs flow one after another, as one text.
    static std::vector<TextLine> layout(const std::vector<TextRun>& runs, float wrapWidth);
    static std::vector<TextLine> layout(std::string_view text, float fontSize, float wrapWidth);
    // The same into `lines`, whose storage is reused: a text laid out again allocates nothing.
    static void layout(std::string_view text, float fontSize, float wrapWidth, std::vector<TextLine>& lines);

    static float widestLine(const std::vector<TextLine>& lines);
    static float totalHeight(const std::vector<TextLine>& lines);
};

}  // namespace engine
