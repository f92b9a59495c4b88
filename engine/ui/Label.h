#pragma once

#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"
#include "engine/core/Node.h"
#include "engine/ui/TTFConfig.h"
#include "engine/ui/TextHAlignment.h"
#include "engine/ui/TextVAlignment.h"
#include "engine/ui/TextMetrics.h"

namespace engine {

// A text node in one of three fonts: a TTF file, a system font or a bitmap font (".fnt").
// Nothing is rasterised: the content size comes from the engine's text metric (TextMetrics),
// with the font size (a bitmap font's size is its lineHeight) and the wrap width, which is the
// dimension width when set, otherwise the maximum line width. Alignment, text colour and
// effects are stored only. Anchored at its centre.
class Label : public Node {
public:
    enum class FontKind { TTF, SYSTEM, BITMAP };

    // A missing font file is only logged.
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size::ZERO, TextHAlignment hAlign = TextHAlignment::LEFT,
                                TextVAlignment vAlign = TextVAlignment::TOP);
    static Label* createWithTTF(const TTFConfig& config, const std::string& text,
                                TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);
    static Label* createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       const Size& dimensions = Size::ZERO,
                                       TextHAlignment hAlign = TextHAlignment::LEFT,
                                       TextVAlignment vAlign = TextVAlignment::TOP);
    // Null when the ".fnt" file cannot be found or has no `common lineHeight=`.
    static Label* createWithBitmapFont(const std::string& fntFile, const std::string& text,
                                       TextHAlignment hAlign = TextHAlignment::LEFT, float maxLineWidth = 0);

    Label();
    bool init() override;
    bool init(const TTFConfig& config, const std::string& text, const Size& dimensions, TextHAlignment hAlign,
              TextVAlignment vAlign, float maxLineWidth);
    bool init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
              TextHAlignment hAlign, TextVAlignment vAlign);
    bool initWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth);

    FontKind getFontKind() const { return fontKind_; }

    virtual void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    int getStringNumLines() const { return static_cast<int>(lines_.size()); }
    std::string getTestText() const override { return text_; }

    // An empty font file in the result means a system-font label (its size is the system size).
    TTFConfig getTTFConfig() const;
    // Turns the label into a TTF label, or a system-font label when the file name is empty.
    bool setTTFConfig(const TTFConfig& config);
    const std::string& getSystemFontName() const { return systemFontName_; }
    void setSystemFontName(const std::string& fontName);
    float getSystemFontSize() const { return systemFontSize_; }
    void setSystemFontSize(float fontSize);
    const std::string& getBMFontFilePath() const { return bitmapFontFile_; }

    // A width or height of 0 means "follow the text".
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }

    void setHorizontalAlignment(TextHAlignment alignment) { hAlignment_ = alignment; }
    TextHAlignment getHorizontalAlignment() const { return hAlignment_; }
    void setVerticalAlignment(TextVAlignment alignment) { vAlignment_ = alignment; }
    TextVAlignment getVerticalAlignment() const { return vAlignment_; }

    // Separate from the node colour.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    void enableShadow(const Color4B& color = Color4B::BLACK, const Size& offset = Size(2, -2), int blurRadius = 0);
    void enableOutline(const Color4B& color, int outlineSize = -1);
    void disableEffect();
    bool isShadowEnabled() const { return shadowEnabled_; }
    const Color4B& getShadowColor() const { return shadowColor_; }
    const Size& getShadowOffset() const { return shadowOffset_; }
    int getShadowBlurRadius() const { return shadowBlurRadius_; }
    bool isOutlineEnabled() const { return outlineEnabled_; }
    const Color4B& getOutlineColor() const { return outlineColor_; }
    int getOutlineSize() const { return outlineSize_; }

private:
    float metricFontSize() const;
    float wrapWidth() const;
    void updateLayout();

    FontKind fontKind_ = FontKind::SYSTEM;
    std::string text_;
    TTFConfig ttfConfig_;
    std::string systemFontName_;
    float systemFontSize_ = 12;
    std::string bitmapFontFile_;
    float bitmapLineHeight_ = 0;

    Size dimensions_;
    float maxLineWidth_ = 0;
    TextHAlignment hAlignment_ = TextHAlignment::LEFT;
    TextVAlignment vAlignment_ = TextVAlignment::TOP;
    std::vector<TextLine> lines_;

    Color4B textColor_ = Color4B::WHITE;
    bool shadowEnabled_ = false;
    Color4B shadowColor_ = Color4B::BLACK;
    Size shadowOffset_;
    int shadowBlurRadius_ = 0;
    bool outlineEnabled_ = false;
    Color4B outlineColor_;
    int outlineSize_ = 0;
};

}  // namespace engine
