/*
 * Cuts a frame's name to length, masks it and joins it with the size for the log; nameIn gets a
 * name out of JSON text.
 */
#include "Classes/FrameLog.h"

#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"

std::string FrameLog::shownName(std::string_view name) {
    if (name.empty()) return "(unnamed)";
    std::string shown(name.substr(0, kShownNameBytes));
    for (char& c : shown) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte > 0x7e) c = '?';
    }
    return shown;
}

std::string FrameLog::describe(std::string_view name, std::size_t size) {
    return shownName(name) + ", " + std::to_string(size) + " bytes";
}

std::string FrameLog::nameIn(std::string_view text, const char* key) {
    const engine::Dictionary* object = engine::json::parseDictionary(text);
    return object != nullptr ? object->stringValue(key) : "";
}
