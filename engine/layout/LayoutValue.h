#pragma once

#include <string>

namespace engine {

// The value of a custom property in a layout: an on/off switch, a number or a text.
class LayoutValue {
public:
    enum class Type { BOOL, NUMBER, STRING };

    explicit LayoutValue(bool value) : type_(Type::BOOL), bool_(value) {}
    explicit LayoutValue(double value) : type_(Type::NUMBER), number_(value) {}
    explicit LayoutValue(std::string value) : type_(Type::STRING), string_(std::move(value)) {}

    Type getType() const { return type_; }
    bool isBool() const { return type_ == Type::BOOL; }
    bool isNumber() const { return type_ == Type::NUMBER; }
    bool isString() const { return type_ == Type::STRING; }

    // Each getter gives its default for a value of another type.
    bool asBool(bool defaultValue = false) const { return isBool() ? bool_ : defaultValue; }
    double asNumber(double defaultValue = 0) const { return isNumber() ? number_ : defaultValue; }
    const std::string& asString() const { return string_; }

private:
    Type type_;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
};

}  // namespace engine
