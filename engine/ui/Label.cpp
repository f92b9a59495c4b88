/*
 * Keeps a label's text, font and wrapping settings and derives its lines and content size from
 * them. Each successful init path and each setter that affects measurement ends in updateLayout,
 * which picks a font size by font kind, wraps the text into lines_ and sets the node's size. The
 * font kind decides which of the stored sizes counts, so values belonging to another kind may be
 * held without any effect. Effects and alignment never reach the layout.
 */
#include "engine/ui/Label.h"

#include <new>
#include <optional>

#include "engine/base/Create.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/BitmapFontFile.h"
#include "engine/ui/MissingFontReport.h"

namespace engine {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                            const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return engine::create<Label>(TTFConfig(fontFile, fontSize), text, dimensions, hAlign, vAlign, 0.0f);
}

Label* Label::createWithTTF(const TTFConfig& config, const std::string& text, TextHAlignment hAlign,
                            float maxLineWidth) {
    return engine::create<Label>(config, text, Size::ZERO, hAlign, TextVAlignment::TOP, maxLineWidth);
}

Label* Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                   const Size& dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    return engine::create<Label>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

Label* Label::createWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                                   float maxLineWidth) {
    auto* label = new (std::nothrow) Label();
    if (label == nullptr) return nullptr;
    // Initialisation here goes through initWithBitmapFont, which can fail on the font file; a
    // failed label is deleted directly because it has not been autoreleased yet.
    if (!label->initWithBitmapFont(fntFile, text, hAlign, maxLineWidth)) {
        delete label;
        return nullptr;
    }
    label->autorelease();
    return label;
}

Label::Label() { setAnchorPoint(Vec2::ANCHOR_MIDDLE); }

bool Label::init() {
    if (!Node::init()) return false;
    updateLayout();
    return true;
}

bool Label::init(const TTFConfig& config, const std::string& text, const Size& dimensions, TextHAlignment hAlign,
                 TextVAlignment vAlign, float maxLineWidth) {
    if (!Node::init()) return false;
    text_ = text;
    dimensions_ = dimensions;
    hAlignment_ = hAlign;
    vAlignment_ = vAlign;
    maxLineWidth_ = maxLineWidth;
    // Comes last because it also runs the layout, which needs the text, dimensions and line width
    // already in place.
    setTTFConfig(config);
    return true;
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, const Size& dimensions,
                 TextHAlignment hAlign, TextVAlignment vAlign) {
    if (!Node::init()) return false;
    text_ = text;
    systemFontName_ = fontName;
    systemFontSize_ = fontSize;
    dimensions_ = dimensions;
    hAlignment_ = hAlign;
    vAlignment_ = vAlign;
    fontKind_ = FontKind::SYSTEM;
    updateLayout();
    return true;
}

bool Label::initWithBitmapFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                               float maxLineWidth) {
    if (!Node::init()) return false;
    // The line height is read before any font field is touched, and without it the label would
    // have no size to measure with.
    const std::optional<float> lineHeight = BitmapFontFile::readLineHeight(fntFile);
    if (!lineHeight) return false;
    fontKind_ = FontKind::BITMAP;
    bitmapFontFile_ = fntFile;
    bitmapLineHeight_ = *lineHeight;
    text_ = text;
    hAlignment_ = hAlign;
    maxLineWidth_ = maxLineWidth;
    updateLayout();
    return true;
}

void Label::setString(const std::string& text) {
    // The layout follows from the text and the font settings, whose setters lay out anew.
    if (text == text_) return;
    text_ = text;
    updateLayout();
}

TTFConfig Label::getTTFConfig() const {
    if (fontKind_ == FontKind::TTF) return ttfConfig_;
    // The other settings of the last TTF config are kept, while the path is emptied and the size
    // replaced. A bitmap label also reports the system font size here, not its line height.
    TTFConfig config = ttfConfig_;
    config.fontFilePath.clear();
    config.fontSize = systemFontSize_;
    return config;
}

bool Label::setTTFConfig(const TTFConfig& config) {
    // A missing file is reported once, so a file this label already has needs no second look.
    const bool sameFile = fontKind_ == FontKind::TTF && ttfConfig_.fontFilePath == config.fontFilePath;
    // Must follow the sameFile test, which compares against the old path.
    ttfConfig_ = config;
    bitmapFontFile_.clear();
    if (config.fontFilePath.empty()) {
        fontKind_ = FontKind::SYSTEM;
        systemFontSize_ = config.fontSize;
    } else {
        fontKind_ = FontKind::TTF;
        // A missing file does not stop the change: the label still becomes a TTF label and is
        // measured with the requested size.
        if (!sameFile && !FileUtils::getInstance()->isFileExist(config.fontFilePath)) {
            MissingFontReport::report(config.fontFilePath);
        }
    }
    updateLayout();
    return true;
}

// No new layout is needed, as the measurement uses the font size and not the name.
void Label::setSystemFontName(const std::string& fontName) { systemFontName_ = fontName; }

void Label::setSystemFontSize(float fontSize) {
    // On a TTF or bitmap label the value is stored but does not change the size, because
    // metricFontSize reads another field for those kinds.
    systemFontSize_ = fontSize;
    updateLayout();
}

void Label::setDimensions(float width, float height) {
    dimensions_ = Size(width, height);
    updateLayout();
}

void Label::setMaxLineWidth(float width) {
    maxLineWidth_ = width;
    updateLayout();
}

void Label::enableShadow(const Color4B& color, const Size& offset, int blurRadius) {
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
    shadowBlurRadius_ = blurRadius;
}

void Label::enableOutline(const Color4B& color, int outlineSize) {
    outlineEnabled_ = true;
    outlineColor_ = color;
    outlineSize_ = outlineSize;
}

void Label::disableEffect() {
    // Only the flags are cleared; colours, offset and sizes keep their last values.
    shadowEnabled_ = false;
    outlineEnabled_ = false;
}

float Label::metricFontSize() const {
    switch (fontKind_) {
        case FontKind::TTF: return ttfConfig_.fontSize;
        case FontKind::BITMAP: return bitmapLineHeight_;
        case FontKind::SYSTEM: break;
    }
    return systemFontSize_;
}

// A width of zero or less counts as unset and falls back to the maximum line width.
float Label::wrapWidth() const { return dimensions_.width > 0 ? dimensions_.width : maxLineWidth_; }

void Label::updateLayout() {
    // Fills lines_ first, since the width and height below are measured from it. With dimensions
    // of 200 by 0, text wraps at 200 and the label is 200 wide even if its widest line is 150,
    // while the height follows the lines. With no dimensions and a maximum line width of 200, it
    // wraps at the same place but is only 150 wide.
    TextMetrics::layout(text_, metricFontSize(), wrapWidth(), lines_);
    const float width = dimensions_.width > 0 ? dimensions_.width : TextMetrics::widestLine(lines_);
    const float height = dimensions_.height > 0 ? dimensions_.height : TextMetrics::totalHeight(lines_);
    // The qualified call goes straight to Node's version, even if a subclass overrides
    // setContentSize.
    Node::setContentSize(Size(width, height));
}

}  // namespace engine
