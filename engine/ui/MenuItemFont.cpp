/*
 * Holds the font name in a function-local static, so it is initialised on first use.
 */
#include "engine/ui/MenuItemFont.h"

namespace engine {
namespace {

std::string& fontName() {
    static std::string name = "Arial";
    return name;
}

}  // namespace

void MenuItemFont::setFontName(const std::string& name) { fontName() = name; }

const std::string& MenuItemFont::getFontName() { return fontName(); }

}  // namespace engine
