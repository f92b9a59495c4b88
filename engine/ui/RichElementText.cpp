/*
 * Builds one text run by copying the arguments into its fields; init checks nothing and always
 * succeeds, so an empty text or a zero font size is kept and goes unchanged into RichText's
 * layout.
 */
#include "engine/ui/RichElementText.h"

#include "engine/base/Create.h"

namespace engine {

RichElementText* RichElementText::create(int tag, const Color3B& color, std::uint8_t opacity,
                                         const std::string& text, const std::string& fontName, float fontSize) {
    return engine::create<RichElementText>(tag, color, opacity, text, fontName, fontSize);
}

bool RichElementText::init(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
                           const std::string& fontName, float fontSize) {
    tag_ = tag;
    color_ = color;
    opacity_ = opacity;
    text_ = text;
    fontName_ = fontName;
    fontSize_ = fontSize;
    return true;
}

}  // namespace engine
