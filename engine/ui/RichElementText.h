#pragma once

#include <cstdint>
#include <string>

#include "engine/base/Color.h"
#include "engine/base/Ref.h"

namespace engine {

// A run of text in one font for a RichText. Colour, opacity and font name are stored only.
class RichElementText : public Ref {
public:
    static RichElementText* create(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
                                   const std::string& fontName, float fontSize);
    bool init(int tag, const Color3B& color, std::uint8_t opacity, const std::string& text,
              const std::string& fontName, float fontSize);

    int getTag() const { return tag_; }
    const Color3B& getColor() const { return color_; }
    std::uint8_t getOpacity() const { return opacity_; }
    const std::string& getText() const { return text_; }
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }

private:
    int tag_ = 0;
    Color3B color_;
    std::uint8_t opacity_ = 255;
    std::string text_;
    std::string fontName_;
    float fontSize_ = 0;
};

}  // namespace engine
