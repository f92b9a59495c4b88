#pragma once

namespace FontNames {

// The font file of menu items, set at launch.
inline constexpr const char* MENU_ITEM_FONT = "fonts/SkipStd-B.ttf";
// The font name of text edit boxes.
inline constexpr const char* EDIT_BOX_FONT = "SkipStd-B";

}  // namespace FontNames
