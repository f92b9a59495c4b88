/*
 * Maps a property name from a layout to the enum value that loaders switch on. LayoutProperty's
 * constructor calls it once per property, so the text is hashed at parse time and not in later
 * reads. A name missing from the table becomes OTHER, so a new key needs both an enum value and a
 * row here.
 */
#include "engine/layout/LayoutProperty.h"

#include <string_view>
#include <unordered_map>

namespace engine {

LayoutProperty::Key LayoutProperty::keyOf(const std::string& name) {
    // Built on the first call and then shared. The string_view keys point at literals, which live
    // as long as the program, so the table owns no text.
    static const std::unordered_map<std::string_view, Key> kKeys = {
        {"position", Key::POSITION},
        {"size", Key::SIZE},
        {"anchor", Key::ANCHOR},
        {"scale", Key::SCALE},
        {"rotation", Key::ROTATION},
        {"visible", Key::VISIBLE},
        {"tag", Key::TAG},
        {"z", Key::Z},
        {"color", Key::COLOR},
        {"opacity", Key::OPACITY},
        {"blend", Key::BLEND},
        {"frame", Key::FRAME},
        {"flipX", Key::FLIP_X},
        {"flipY", Key::FLIP_Y},
        {"text", Key::TEXT},
        {"font", Key::FONT},
        {"fontSize", Key::FONT_SIZE},
        {"bitmapFont", Key::BITMAP_FONT},
        {"dimensions", Key::DIMENSIONS},
        {"hAlign", Key::H_ALIGN},
        {"vAlign", Key::V_ALIGN},
        {"container", Key::CONTAINER},
        {"direction", Key::DIRECTION},
        {"clipping", Key::CLIPPING},
        {"bounce", Key::BOUNCE},
        {"zoom", Key::ZOOM},
        {"titles", Key::TITLES},
        {"titleColors", Key::TITLE_COLORS},
        {"titleFont", Key::TITLE_FONT},
        {"titleSizes", Key::TITLE_SIZES},
        {"backgrounds", Key::BACKGROUNDS},
        {"preferredSize", Key::PREFERRED_SIZE},
        {"zoomOnTouchDown", Key::ZOOM_ON_TOUCH_DOWN},
        {"enabled", Key::ENABLED},
        {"normal", Key::NORMAL},
        {"selected", Key::SELECTED},
        {"disabled", Key::DISABLED},
        {"insets", Key::INSETS},
        {"touchEnabled", Key::TOUCH_ENABLED},
        {"accelerometerEnabled", Key::ACCELEROMETER_ENABLED},
    };
    // Matching is exact: "flipX" gives FLIP_X, while "flipx" gives OTHER.
    const auto found = kKeys.find(name);
    return found != kKeys.end() ? found->second : Key::OTHER;
}

}  // namespace engine
