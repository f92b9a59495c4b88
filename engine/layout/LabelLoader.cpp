/*
 * Makes a Label for a layout node and turns the node's label properties into calls on it.
 * applyProperty converts one value to the type its key needs, then sets it directly or through the
 * font helpers; a value that does not convert changes nothing and is warned about. Properties
 * arrive one at a time, so the font helpers read what the label already has: a new ".ttf" font
 * takes the size in force, and a new size keeps the font. Keys the label does not handle go on to
 * NodeLoader.
 */
#include "engine/layout/LabelLoader.h"

#include "engine/base/Create.h"
#include "engine/base/EngineLog.h"
#include "engine/base/ValueCast.h"
#include "engine/layout/PropertyValues.h"
#include "engine/ui/Label.h"

namespace engine {
namespace {

// The length test must come first, as the unsigned subtraction would wrap for a shorter text. For
// "title.ttf", 9 - 4 gives position 5, where ".ttf" is compared. Case counts, so "TITLE.TTF" does
// not match.
bool endsWith(const std::string& text, const std::string& suffix) {
    return text.size() >= suffix.size() && text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// Leaves `out` as it was when it returns false. The match is exact, so "Left" is refused.
bool toHAlignment(const Ref* value, TextHAlignment& out) {
    const std::string* text = PropertyValues::asString(value);
    if (text == nullptr) return false;
    if (*text == "left") out = TextHAlignment::LEFT;
    else if (*text == "center") out = TextHAlignment::CENTER;
    else if (*text == "right") out = TextHAlignment::RIGHT;
    else return false;
    return true;
}

bool toVAlignment(const Ref* value, TextVAlignment& out) {
    const std::string* text = PropertyValues::asString(value);
    if (text == nullptr) return false;
    if (*text == "top") out = TextVAlignment::TOP;
    else if (*text == "center") out = TextVAlignment::CENTER;
    else if (*text == "bottom") out = TextVAlignment::BOTTOM;
    else return false;
    return true;
}

// A bitmap-font label takes the second branch too and answers with its system font size.
float currentFontSize(const Label& label) {
    return label.getFontKind() == Label::FontKind::TTF ? label.getTTFConfig().fontSize : label.getSystemFontSize();
}

// False comes only from a refused ".ttf" font, which applyProperty then reports as a value of the
// wrong form.
bool applyFont(Label& label, const std::string& font) {
    if (endsWith(font, ".ttf")) return label.setTTFConfig(TTFConfig(font, currentFontSize(label)));
    // The size is read before the call, while the label still reports its old font kind.
    if (label.getFontKind() != Label::FontKind::SYSTEM) label.setTTFConfig(TTFConfig("", currentFontSize(label)));
    label.setSystemFontName(font);
    return true;
}

void applyFontSize(Label& label, float size) {
    if (label.getFontKind() == Label::FontKind::TTF) {
        // Works on a copy so that the other fields of the configuration are handed back as they
        // were.
        TTFConfig config = label.getTTFConfig();
        config.fontSize = size;
        label.setTTFConfig(config);
    } else if (label.getFontKind() == Label::FontKind::SYSTEM) {
        label.setSystemFontSize(size);
    } else {
        log::warn("layout: fontSize does not apply to a bitmap-font label; ignored");
    }
}

bool applyBitmapFont(Label& label, const std::string& file) {
    // Re-initialising keeps the node's other properties and the text; only the font changes.
    if (label.initWithBitmapFont(file, label.getString(), label.getHorizontalAlignment(), label.getMaxLineWidth())) {
        return true;
    }
    // The failure is logged here, so the result is still true; false would make applyProperty log
    // a second warning.
    log::warn("layout: bitmap font '%s' not found or unreadable; the label keeps its font", file.c_str());
    return true;
}

}  // namespace

LabelLoader* LabelLoader::create() { return engine::create<LabelLoader>(); }

Node* LabelLoader::createNode(Node*, LayoutReader*) { return engine::create<Label>(); }

bool LabelLoader::applyProperty(Node* node, const LayoutProperty& property, const PropertyContext& context) const {
    using Key = LayoutProperty::Key;
    auto* label = valueCast<Label>(node);
    if (label == nullptr) return NodeLoader::applyProperty(node, property, context);
    if (applyColorOrOpacity(node, property)) return true;
    const Ref* value = property.getValue();
    // Declared ahead of the switch because a case label may not jump past an initialised variable.
    const std::string* text = nullptr;
    float number = 0;
    Size size;
    TextHAlignment hAlign = TextHAlignment::LEFT;
    TextVAlignment vAlign = TextVAlignment::TOP;
    bool ok = true;
    switch (property.getKey()) {
        case Key::TEXT:
            text = PropertyValues::asString(value);
            ok = text != nullptr;
            if (ok) label->setString(*text);
            break;
        case Key::FONT:
            text = PropertyValues::asString(value);
            ok = text != nullptr && applyFont(*label, *text);
            break;
        case Key::FONT_SIZE:
            // Zero and negative sizes count as a wrong form, so applyFontSize only sees positive
            // ones.
            ok = PropertyValues::toFloat(value, number) && number > 0;
            if (ok) applyFontSize(*label, number);
            break;
        case Key::BITMAP_FONT:
            text = PropertyValues::asString(value);
            ok = text != nullptr && applyBitmapFont(*label, *text);
            break;
        case Key::DIMENSIONS:
            ok = PropertyValues::toSize(value, context.parentSize, size);
            if (ok) label->setDimensions(size.width, size.height);
            break;
        case Key::H_ALIGN:
            ok = toHAlignment(value, hAlign);
            if (ok) label->setHorizontalAlignment(hAlign);
            break;
        case Key::V_ALIGN:
            ok = toVAlignment(value, vAlign);
            if (ok) label->setVerticalAlignment(vAlign);
            break;
        default:
            return NodeLoader::applyProperty(node, property, context);
    }
    // A malformed value is still a property this loader knows, so it is reported and then claimed
    // with true.
    if (!ok) warnWrongForm(property.getName());
    return true;
}

}  // namespace engine
