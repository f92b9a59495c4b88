/*
 * Measures text without fonts. Bytes are decoded to code points, a code point gets its advance
 * from the font size, and advances add up to lines that end at a newline or at the wrap width. The
 * single-text and multi-run layouts both go through layOutRuns, so they wrap alike, and the width
 * and height helpers reduce the resulting lines to the size of a box.
 */
#include "engine/ui/TextMetrics.h"

#include <algorithm>

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
// Float sums of advances may land a hair above an exact wrap width.
constexpr float kWrapTolerance = 1e-3f;

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// Decodes one code point at `i`, advancing `i`; malformed input yields U+FFFD for one byte.
char32_t decodeOne(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i]);
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        ++i;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return kReplacement;
    }
    // A sequence cut off by the end of the text consumes its lead byte alone, and the rest is
    // decoded afresh: a final E3 81 gives two replacement characters.
    if (i + length > text.size()) {
        ++i;
        return kReplacement;
    }
    for (int k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[i + k]);
        if (!isContinuation(byte)) {
            ++i;
            return kReplacement;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    // Overlong forms, surrogates and values past the Unicode range are malformed too. C0 80 would
    // give 0, below the minimum of 0x80 for two bytes, so it becomes two replacements.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return kReplacement;
    }
    i += length;
    return value;
}

bool isCombiningMark(char32_t c) { return (c >= 0x0300 && c <= 0x036F) || (c >= 0x3099 && c <= 0x309A); }

}  // namespace

std::vector<char32_t> TextMetrics::decodeUtf8(std::string_view text) {
    std::vector<char32_t> codePoints;
    // A code point takes at least one byte, so the byte count is an upper bound and the vector
    // does not grow again.
    codePoints.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) codePoints.push_back(decodeOne(text, i));
    return codePoints;
}

float TextMetrics::advance(char32_t codePoint, float fontSize) {
    if (codePoint < 0x20 || isCombiningMark(codePoint)) return 0;
    if (codePoint < 0x80) return 0.5f * fontSize;
    return fontSize;
}

namespace {

// Lays runs out one after another into `lines` (cleared first), decoding as it goes.
void layOutRuns(const TextRun* runs, std::size_t runCount, float wrapWidth, std::vector<TextLine>& lines) {
    lines.clear();
    TextLine current;
    // Tells a text without characters, which has no lines, from an empty line: "\n" alone gives
    // two lines, both of width 0.
    bool lineStarted = false;
    int charactersOnLine = 0;
    auto startLine = [&](float height) {
        current = TextLine{0, height};
        lineStarted = true;
        charactersOnLine = 0;
    };
    for (const TextRun* run = runs; run != runs + runCount; ++run) {
        const float height = TextMetrics::lineHeight(run->fontSize);
        for (std::size_t i = 0; i < run->text.size();) {
            const char32_t c = decodeOne(run->text, i);
            if (!lineStarted) startLine(height);
            if (c == U'\n') {
                current.height = std::max(current.height, height);
                lines.push_back(current);
                startLine(height);
                continue;
            }
            const float width = TextMetrics::advance(c, run->fontSize);
            // At size 10 and wrap width 20, four letters of 5 fill a line and the fifth would make
            // 25, so it starts the next. Without the check on charactersOnLine, a character wider
            // than the wrap width would leave an empty line before it.
            if (wrapWidth > 0 && charactersOnLine > 0 && current.width + width > wrapWidth + kWrapTolerance) {
                lines.push_back(current);
                // The new line starts from this run's height, so a larger size used earlier does
                // not carry over.
                startLine(height);
            }
            current.width += width;
            current.height = std::max(current.height, height);
            ++charactersOnLine;
        }
    }
    if (lineStarted) lines.push_back(current);
}

}  // namespace

std::vector<TextLine> TextMetrics::layout(const std::vector<TextRun>& runs, float wrapWidth) {
    std::vector<TextLine> lines;
    layOutRuns(runs.data(), runs.size(), wrapWidth, lines);
    return lines;
}

std::vector<TextLine> TextMetrics::layout(std::string_view text, float fontSize, float wrapWidth) {
    std::vector<TextLine> lines;
    layout(text, fontSize, wrapWidth, lines);
    return lines;
}

void TextMetrics::layout(std::string_view text, float fontSize, float wrapWidth, std::vector<TextLine>& lines) {
    const TextRun run{text, fontSize};
    layOutRuns(&run, 1, wrapWidth, lines);
}

float TextMetrics::widestLine(const std::vector<TextLine>& lines) {
    float widest = 0;
    for (const TextLine& line : lines) widest = std::max(widest, line.width);
    return widest;
}

float TextMetrics::totalHeight(const std::vector<TextLine>& lines) {
    float height = 0;
    for (const TextLine& line : lines) height += line.height;
    return height;
}

}  // namespace engine
