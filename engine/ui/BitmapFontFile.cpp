/*
 * Extracts the line height from the text of a bitmap-font description. readLineHeight resolves the
 * file name, loads the text and hands it to parseLineHeight, which walks it line by line and uses
 * fieldValue to pick one key out of a line. Failure travels back as an empty optional, and
 * readLineHeight adds a log line to it.
 */
#include "engine/ui/BitmapFontFile.h"

#include <charconv>

#include "engine/base/EngineLog.h"
#include "engine/platform/FileUtils.h"

namespace engine {
namespace {

// '\r' counts as blank so that CRLF text works: `lineHeight=36\r` yields `36`, which the strict
// number check in parseLineHeight would otherwise refuse.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// The value of `key=` among the blank-separated fields of one line.
std::optional<std::string_view> fieldValue(std::string_view line, std::string_view key) {
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && isBlank(line[i])) ++i;
        std::size_t end = i;
        while (end < line.size() && !isBlank(line[end])) ++end;
        const std::string_view field = line.substr(i, end - i);
        // The '=' must follow the key directly, so a longer name that merely begins with the key
        // does not match.
        if (field.size() > key.size() && field.substr(0, key.size()) == key && field[key.size()] == '=') {
            return field.substr(key.size() + 1);
        }
        i = end;
    }
    return std::nullopt;
}

}  // namespace

std::optional<float> BitmapFontFile::parseLineHeight(std::string_view text) {
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        if (line.substr(0, 7) != "common " && line.substr(0, 7) != "common\t") continue;
        const std::optional<std::string_view> value = fieldValue(line, "lineHeight");
        if (!value) continue;
        int height = -1;
        const auto [rest, error] = std::from_chars(value->data(), value->data() + value->size(), height);
        // from_chars stops at the first non-digit, so `36px` leaves a rest and is refused, as are
        // empty and overflowing values. The search then goes on to later lines.
        if (error != std::errc() || rest != value->data() + value->size() || height < 0) continue;
        return static_cast<float>(height);
    }
    return std::nullopt;
}

std::optional<float> BitmapFontFile::readLineHeight(const std::string& fntFile) {
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(fntFile);
    if (path.empty()) {
        log::warn("Label: bitmap font not found: %s", fntFile.c_str());
        return std::nullopt;
    }
    std::optional<float> height = parseLineHeight(files->getStringFromFile(path));
    if (!height) log::warn("Label: bitmap font has no lineHeight: %s", fntFile.c_str());
    return height;
}

}  // namespace engine
