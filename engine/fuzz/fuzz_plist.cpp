// Parses the input as an XML property list and walks the result, checking that every value is
// one of the kinds the reader promises and that the nesting stays within its limit.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/base/Array.h"
#include "engine/base/AutoreleasePool.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/platform/LogCapture.h"
#include "engine/ui/PropertyList.h"

namespace {

[[noreturn]] void failWith(const char* reason) {
    std::fprintf(stderr, "property list result: %s\n", reason);
    std::abort();
}

void walk(const engine::Ref* value, int depth) {
    if (depth > engine::PropertyList::kMaxDepth) failWith("nested deeper than the limit");
    if (value == nullptr) failWith("null value");
    if (const auto* dictionary = dynamic_cast<const engine::Dictionary*>(value)) {
        for (const auto& [key, item] : *dictionary) walk(item, depth + 1);
    } else if (const auto* array = dynamic_cast<const engine::Array*>(value)) {
        for (const engine::Ref* item : *array) walk(item, depth + 1);
    } else if (dynamic_cast<const engine::String*>(value) == nullptr &&
               dynamic_cast<const engine::Number*>(value) == nullptr &&
               dynamic_cast<const engine::Bool*>(value) == nullptr) {
        failWith("unexpected value type");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (const engine::Ref* parsed = engine::PropertyList::parse(text)) walk(parsed, 1);
    engine::AutoreleasePool::current().drain();
    engine::LogCapture::getInstance().clear();  // malformed input is logged; keep memory flat
    return 0;
}
