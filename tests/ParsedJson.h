#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/base/Array.h"
#include "engine/base/Dictionary.h"
#include "engine/json/Json.h"

// Server answers written as JSON text in a test, read the way the game reads them.
namespace kivtest {

// The object the text holds; null, with a failed expectation, when it holds no object.
inline engine::Dictionary* object(const std::string& json) {
    engine::Dictionary* dictionary = engine::json::parseDictionary(json);
    EXPECT_NE(dictionary, nullptr) << json;
    return dictionary;
}

// The array the text holds; null, with a failed expectation, when it holds no array.
inline engine::Array* array(const std::string& json) {
    engine::Array* list = engine::json::parseArray(json);
    EXPECT_NE(list, nullptr) << json;
    return list;
}

}  // namespace kivtest
