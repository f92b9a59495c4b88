#include "engine/json/JsonReader.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <system_error>

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/DeferredRelease.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"
#include "engine/json/JsonDocument.h"

namespace engine::json {
namespace {

// The parser hands integers over exactly. A number with a fraction or an exponent is converted
// again here from its text, correctly rounded: the parser's own conversion is not, and its
// full-precision one asserts, or yields NaN, on long mantissas with large exponents. The text is
// found from the stream's position when the parser reports the number, which it reads in place.
static_assert(rapidjson::StreamTraits<rapidjson::MemoryStream>::copyOptimization == 0,
              "the parser must advance the reader's own stream");

void logParseError(const char* message, std::size_t offset) {
    log::warn("json: parse error: %s (offset %zu)", message, offset);
}

// The parser accepts a \u escape of a lone low surrogate and encodes it as the three bytes
// ED B0..BF xx, which are not UTF-8. The raw input is validated already, so in a decoded string
// a surrogate (lead byte ED followed by A0..BF) can only come from such an escape.
bool holdsEncodedSurrogate(std::string_view decoded) {
    for (std::size_t at = decoded.find('\xED'); at != std::string_view::npos; at = decoded.find('\xED', at + 1)) {
        if (at + 1 < decoded.size() && static_cast<unsigned char>(decoded[at + 1]) >= 0xA0) return true;
    }
    return false;
}

// For a number too far from 1 for a double, whether it is too large rather than too small,
// from the decimal exponent of its first significant digit. The text is a valid JSON number.
bool exceedsDoubleRange(std::string_view number) {
    long long digitsBeforePoint = 0;
    long long firstSignificant = -1;
    long long digitIndex = 0;
    bool afterPoint = false;
    std::size_t at = number.front() == '-' ? 1 : 0;
    for (; at < number.size() && number[at] != 'e' && number[at] != 'E'; ++at) {
        if (number[at] == '.') {
            afterPoint = true;
            continue;
        }
        if (!afterPoint) ++digitsBeforePoint;
        if (firstSignificant < 0 && number[at] != '0') firstSignificant = digitIndex;
        ++digitIndex;
    }
    long long exponent = 0;
    bool negativeExponent = false;
    if (at < number.size()) ++at;  // the 'e'
    if (at < number.size() && (number[at] == '+' || number[at] == '-')) negativeExponent = number[at++] == '-';
    constexpr long long kExponentCap = 1000000000;
    for (; at < number.size(); ++at) exponent = std::min(exponent * 10 + (number[at] - '0'), kExponentCap);
    return digitsBeforePoint - 1 - firstSignificant + (negativeExponent ? -exponent : exponent) > 0;
}

// Whether the text holds a \\u escape of a surrogate (D800..DFFF), which alone could decode to
// such bytes; most texts hold none, and then no decoded string needs looking at.
bool holdsSurrogateEscape(std::string_view text) {
    for (std::size_t at = text.find("\\u"); at != std::string_view::npos; at = text.find("\\u", at + 2)) {
        if (at + 2 < text.size() && (text[at + 2] == 'd' || text[at + 2] == 'D')) return true;
    }
    return false;
}

bool isNumberCharacter(char character) {
    return (character >= '0' && character <= '9') || character == '.' || character == 'e' || character == 'E' ||
           character == '+' || character == '-';
}

// The number that ends where the text is read up to: no character that precedes a value in JSON
// can be part of a number.
std::string_view numberEndingAt(std::string_view text, std::size_t end) {
    std::size_t begin = end;
    while (begin > 0 && isNumberCharacter(text[begin - 1])) --begin;
    return text.substr(begin, end - begin);
}

}  // namespace

Ref* JsonReader::read(std::string_view text) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    JsonReader builder(text, stream);
    rapidjson::Reader parser;
    const rapidjson::ParseResult result = parser.Parse<kParseFlags>(stream, builder);
    if (builder.rejection_ != nullptr) {
        logParseError(builder.rejection_, result.Offset());
        return nullptr;
    }
    if (result.IsError()) {
        logParseError(rapidjson::GetParseError_En(result.Code()), result.Offset());
        return nullptr;
    }
    // The parser takes a NUL byte for the end of the input; anything after it is trailing content.
    if (stream.Tell() != text.size()) {
        logParseError(rapidjson::GetParseError_En(rapidjson::kParseErrorDocumentRootNotSingular), stream.Tell());
        return nullptr;
    }
    Ref* root = builder.takeRoot();
    if (dynamic_cast<engine::Dictionary*>(root) == nullptr && dynamic_cast<engine::Array*>(root) == nullptr) {
        log::warn("json: the root is neither an object nor an array");
        if (root != nullptr) root->release();
        return nullptr;
    }
    root->autorelease();
    return root;
}

JsonReader::JsonReader(std::string_view text, const rapidjson::MemoryStream& stream)
    : text_(text), stream_(stream), holdsSurrogateEscapes_(holdsSurrogateEscape(text)) {}

JsonReader::~JsonReader() {
    for (Ref* value : values_) DeferredRelease::release(value);
}

Ref* JsonReader::takeRoot() {
    if (values_.size() != 1) return nullptr;
    Ref* root = values_.front();
    values_.clear();
    return root;
}

bool JsonReader::push(Ref* value) {
    values_.push_back(value);
    return true;
}

bool JsonReader::number(double value) {
    auto* made = new engine::Number;
    made->init(value);
    return push(made);
}

bool JsonReader::Null() { return push(nullptr); }

bool JsonReader::Bool(bool value) {
    auto* made = new engine::Bool;
    made->init(value);
    return push(made);
}

// The parser reports "-0" as the integer 0; its text keeps the sign.
bool JsonReader::Int(int value) {
    return value == 0 ? numberFromText(numberEndingAt(text_, stream_.Tell())) : number(value);
}

bool JsonReader::Uint(unsigned value) { return number(value); }

// The conversion of a 64-bit integer to a double rounds correctly.
bool JsonReader::Int64(std::int64_t value) { return number(static_cast<double>(value)); }

bool JsonReader::Uint64(std::uint64_t value) { return number(static_cast<double>(value)); }

bool JsonReader::Double(double) { return numberFromText(numberEndingAt(text_, stream_.Tell())); }

bool JsonReader::RawNumber(const char* text, unsigned length, bool) { return numberFromText({text, length}); }

bool JsonReader::numberFromText(std::string_view text) {
    double value = 0;
    const char* const end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value);
    if (error == std::errc::result_out_of_range) {
        if (exceedsDoubleRange(text)) return reject("Number too big to be stored in double.");
        value = text[0] == '-' ? -0.0 : 0.0;  // too small: it underflows to zero
    } else if (error != std::errc() || last != end || text.empty()) {
        return reject("Invalid value.");
    }
    return number(value);
}

bool JsonReader::mayBeLoneSurrogate(std::string_view decoded) const {
    return holdsSurrogateEscapes_ && holdsEncodedSurrogate(decoded);
}

bool JsonReader::String(const char* text, unsigned length, bool) {
    if (mayBeLoneSurrogate({text, length})) return reject("Lone surrogate in a \\u escape.");
    auto* made = new engine::String;
    made->init(std::string(text, length));
    return push(made);
}

bool JsonReader::reject(const char* reason) {
    rejection_ = reason;
    return false;
}

bool JsonReader::StartObject() { return true; }

bool JsonReader::Key(const char* text, unsigned length, bool) {
    if (mayBeLoneSurrogate({text, length})) return reject("Lone surrogate in a \\u escape.");
    keys_.emplace_back(text, length);
    return true;
}

bool JsonReader::EndObject(unsigned memberCount) {
    auto* made = new engine::Dictionary;
    const std::size_t firstValue = values_.size() - memberCount;
    const std::size_t firstKey = keys_.size() - memberCount;
    made->placeAll(keys_.data() + firstKey, values_.data() + firstValue, memberCount);
    keys_.resize(firstKey);
    values_.resize(firstValue);
    return push(made);
}

bool JsonReader::StartArray() { return true; }

bool JsonReader::EndArray(unsigned elementCount) {
    auto* made = new engine::Array;
    const std::size_t firstValue = values_.size() - elementCount;
    made->addAll(values_.data() + firstValue, elementCount);
    values_.resize(firstValue);
    return push(made);
}

}  // namespace engine::json
