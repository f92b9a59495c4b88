#pragma once

#include <string_view>

#include <rapidjson/document.h>
#include <rapidjson/memorystream.h>

// How every reader of JSON that comes from outside (servers, downloaded or packaged files) parses
// it, the value converter of Json.h included.
namespace engine::json {

// Iterative, so that deep nesting costs heap instead of stack, and with the UTF-8 validated.
inline constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag;

// Parses the whole text into the document with kParseFlags. On an error the document is left
// null and the result holds the parser's code and offset; content after a NUL byte, which the
// parser would take for the end of the text, is such an error.
inline rapidjson::ParseResult parseDocument(rapidjson::Document& document, std::string_view text) {
    rapidjson::MemoryStream stream(text.data(), text.size());
    document.ParseStream<kParseFlags, rapidjson::UTF8<>>(stream);
    rapidjson::ParseResult result(document.GetParseError(), document.GetErrorOffset());
    if (!result.IsError() && stream.Tell() != text.size()) {
        result.Set(rapidjson::kParseErrorDocumentRootNotSingular, stream.Tell());
    }
    if (result.IsError()) document.SetNull();
    return result;
}

}  // namespace engine::json
