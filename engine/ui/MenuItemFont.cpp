#include "engine/ui/MenuItemFont.h"

namespace engine {
namespace {

std::string& fontName() {
    static std::string name = "Arial";
    return name;
}

int& fontSize() {
    static int size = 32;
    return size;
}

}  // namespace

void MenuItemFont::setFontName(const std::string& name) { fontName() = name; }

const std::string& MenuItemFont::getFontName() { return fontName(); }

void MenuItemFont::setFontSize(int size) { fontSize() = size; }

int MenuItemFont::getFontSize() { return fontSize(); }

}  // namespace engine
