#include "engine/json/JsonReader.h"

#include <rapidjson/error/en.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include "engine/base/Array.h"
#include "engine/base/Bool.h"
#include "engine/base/Dictionary.h"
#include "engine/base/EngineLog.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace engine::json {
namespace {

constexpr unsigned kParseFlags =
    rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag | rapidjson::kParseFullPrecisionFlag;

void logParseError(const char* message, std::size_t offset) {
    log::warn("json: parse error: %s (offset %zu)", message, offset);
}

}  // namespace

Ref* JsonReader::read(std::string_view text) {
    JsonReader builder;
    rapidjson::MemoryStream stream(text.data(), text.size());
    rapidjson::Reader parser;
    const rapidjson::ParseResult result = parser.Parse<kParseFlags>(stream, builder);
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

JsonReader::~JsonReader() {
    if (root_ != nullptr) root_->release();
}

Ref* JsonReader::takeRoot() {
    Ref* root = root_;
    root_ = nullptr;
    return root;
}

void JsonReader::attach(Ref* value) {
    if (open_.empty()) {
        root_ = value;
        return;
    }
    const OpenContainer& parent = open_.back();
    if (parent.dictionary != nullptr) {
        parent.dictionary->set(value, pendingKey_);
    } else {
        parent.array->add(value);
    }
    if (value != nullptr) value->release();
}

bool JsonReader::number(double value) {
    auto* made = new engine::Number;
    made->init(value);
    attach(made);
    return true;
}

bool JsonReader::Null() {
    attach(nullptr);
    return true;
}

bool JsonReader::Bool(bool value) {
    auto* made = new engine::Bool;
    made->init(value);
    attach(made);
    return true;
}

bool JsonReader::Int(int value) { return number(value); }

bool JsonReader::Uint(unsigned value) { return number(value); }

bool JsonReader::Int64(std::int64_t value) { return number(static_cast<double>(value)); }

bool JsonReader::Uint64(std::uint64_t value) { return number(static_cast<double>(value)); }

bool JsonReader::Double(double value) { return number(value); }

bool JsonReader::RawNumber(const char*, unsigned, bool) { return false; }  // not requested by the flags

bool JsonReader::String(const char* text, unsigned length, bool) {
    auto* made = new engine::String;
    made->init(std::string(text, length));
    attach(made);
    return true;
}

bool JsonReader::StartObject() {
    auto* made = new engine::Dictionary;
    attach(made);
    open_.push_back({made, nullptr});
    return true;
}

bool JsonReader::Key(const char* text, unsigned length, bool) {
    pendingKey_.assign(text, length);
    return true;
}

bool JsonReader::EndObject(unsigned) {
    open_.pop_back();
    return true;
}

bool JsonReader::StartArray() {
    auto* made = new engine::Array;
    attach(made);
    open_.push_back({nullptr, made});
    return true;
}

bool JsonReader::EndArray(unsigned) {
    open_.pop_back();
    return true;
}

}  // namespace engine::json
