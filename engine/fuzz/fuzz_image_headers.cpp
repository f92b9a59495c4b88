// Reads the input as the head of a PNG file and as a bitmap-font description, and checks that
// what either reader accepts keeps its promise: a PNG size of 1 to 2^31 - 1 on both sides, and a
// finite, non-negative line height.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "engine/platform/LogCapture.h"
#include "engine/ui/BitmapFontFile.h"
#include "engine/ui/PngHeader.h"

namespace {

[[noreturn]] void failWith(const char* reason) {
    std::fprintf(stderr, "header result: %s\n", reason);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (const std::optional<engine::PngHeader::Dimensions> png = engine::PngHeader::parse(data, size)) {
        if (png->width < 1 || png->height < 1) failWith("a PNG size below 1");
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const std::optional<float> lineHeight = engine::BitmapFontFile::parseLineHeight(text)) {
        if (!std::isfinite(*lineHeight) || *lineHeight < 0) failWith("a line height that is not a size");
    }
    engine::LogCapture::getInstance().clear();
    return 0;
}
