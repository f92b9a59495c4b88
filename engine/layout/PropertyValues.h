#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"
#include "engine/core/BlendFunc.h"

namespace engine {

class Ref;

// Reads the value forms of layout properties. Each reader returns false, leaving `out` alone,
// when the value has another form.
class PropertyValues {
public:
    static bool toBool(const Ref* value, bool& out);
    static bool toFloat(const Ref* value, float& out);
    static bool toInt(const Ref* value, int& out);
    static bool toString(const Ref* value, std::string& out);
    // The text itself, or null when the value is not one.
    static const std::string* asString(const Ref* value);
    // A number of points, or "N%" of `whole`.
    static bool toLength(const Ref* value, float whole, float& out);
    // [x, y], each a length against the parent's width and height.
    static bool toPoint(const Ref* value, const Size& parentSize, Vec2& out);
    static bool toSize(const Ref* value, const Size& parentSize, Size& out);
    // [x, y] of plain numbers.
    static bool toVec2(const Ref* value, Vec2& out);
    // A number for both axes, or [sx, sy].
    static bool toScale(const Ref* value, Vec2& out);
    // [r, g, b], each 0..255.
    static bool toColor3B(const Ref* value, Color3B& out);
    static bool toOpacity(const Ref* value, std::uint8_t& out);
    // [src, dst] blend factors.
    static bool toBlendFunc(const Ref* value, BlendFunc& out);
    // Four numbers [left, top, right, bottom] as a rectangle's x, y, width, height.
    static bool toInsets(const Ref* value, float (&out)[4]);
};

}  // namespace engine
