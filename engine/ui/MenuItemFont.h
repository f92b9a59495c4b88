#pragma once

#include <string>

namespace engine {

// The process-wide default font of text menu items. Drawing only: stored and read back.
class MenuItemFont {
public:
    static void setFontName(const std::string& name);
    static const std::string& getFontName();
};

}  // namespace engine
