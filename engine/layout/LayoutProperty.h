#pragma once

#include <cstdint>
#include <string>

namespace engine {

class LayoutNodeTemplate;
class Ref;

// One property of a node description: its value and its name, which is told apart from the
// names the engine's loaders take once, when the document is parsed, so that a loader finds what
// to do by a switch where it would compare strings in each read.
class LayoutProperty {
public:
    enum class Key : std::uint8_t {
        OTHER,  // a name no engine loader takes, e.g. a switch for the node
        POSITION,
        SIZE,
        ANCHOR,
        SCALE,
        ROTATION,
        VISIBLE,
        TAG,
        Z,
        COLOR,
        OPACITY,
        BLEND,
        FRAME,
        FLIP_X,
        FLIP_Y,
        TEXT,
        FONT,
        FONT_SIZE,
        BITMAP_FONT,
        DIMENSIONS,
        H_ALIGN,
        V_ALIGN,
        CONTAINER,
        DIRECTION,
        CLIPPING,
        BOUNCE,
        ZOOM,
        TITLES,
        TITLE_COLORS,
        TITLE_FONT,
        TITLE_SIZES,
        BACKGROUNDS,
        PREFERRED_SIZE,
        ZOOM_ON_TOUCH_DOWN,
        ENABLED,
        NORMAL,
        SELECTED,
        DISABLED,
        INSETS,
        TOUCH_ENABLED,
        ACCELEROMETER_ENABLED,
    };

    LayoutProperty(const std::string& name, const Ref* value) : name_(&name), value_(value), key_(keyOf(name)) {}

    const std::string& getName() const { return *name_; }
    const Ref* getValue() const { return value_; }
    Key getKey() const { return key_; }
    // The template of the node object the value holds (a scroll view's container), or null.
    const LayoutNodeTemplate* getNested() const { return nested_; }
    void setNested(const LayoutNodeTemplate* nested) { nested_ = nested; }

    static Key keyOf(const std::string& name);

private:
    const std::string* name_;
    const Ref* value_;
    const LayoutNodeTemplate* nested_ = nullptr;
    Key key_;
};

}  // namespace engine
