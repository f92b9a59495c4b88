// Parses the input, writes the result, parses the written text and checks that writing it
// again gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/AutoreleasePool.h"
#include "engine/json/Json.h"
#include "engine/platform/LogCapture.h"

namespace {

[[noreturn]] void failWithTexts(const std::string& first, const std::string& second) {
    std::fprintf(stderr, "written text changed on a second round:\n%s\n%s\n", first.c_str(), second.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::Ref* parsed = engine::json::parse(text);
    if (parsed != nullptr) {
        const std::string written = engine::json::write(parsed);
        engine::Ref* reparsed = engine::json::parse(written);
        if (reparsed == nullptr) failWithTexts(written, "(not valid JSON)");
        const std::string rewritten = engine::json::write(reparsed);
        if (rewritten != written) failWithTexts(written, rewritten);
    }
    engine::AutoreleasePool::current().drain();
    engine::LogCapture::getInstance().clear();  // parse errors are logged; keep memory flat
    return 0;
}
