/*
 * Builds engine nodes, tests touches and cleans up text for the screens. Image names are looked up
 * in the sprite frame cache before the file system, an order that changeSpriteImage inherits from
 * createSprite. The touch listener joins a visibility walk to isTouchInside, and validateText
 * chains stripping, trimming and the character cut of multiByteSubstring.
 */
#include "Classes/KivUtils.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <bit>
#include <ctime>
#include <utility>

#include "Classes/QVLogger.h"
#include "engine/base/Array.h"
#include "engine/base/Create.h"
#include "engine/base/Number.h"
#include "engine/base/Rect.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Node.h"
#include "engine/core/Touch.h"
#include "engine/platform/Application.h"
#include "engine/platform/Clock.h"
#include "engine/platform/FileUtils.h"
#include "engine/sam/SamNode.h"
#include "engine/ui/EditBox.h"
#include "engine/ui/Label.h"
#include "engine/ui/ParticleSystem.h"
#include "engine/ui/ProgressTimer.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/SpriteFrameCache.h"
#include "engine/ui/Texture.h"
#include "engine/ui/TextureCache.h"
#include "engine/ui/WebView.h"

namespace kiv {
namespace {

constexpr std::size_t kTimeTextCapacity = 128;
// Effects stay cheap on phones whatever their files ask for.
constexpr int kMaxParticles = 20;
constexpr const char* kEditBoxFont = "SkipStd-B";

bool isVisibleUpToTheRoot(const engine::Node* node) {
    for (; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The byte length of the UTF-8 character that starts with this byte: 1 below 0x80, otherwise
// the leading one bits of the byte without its two lowest bits, from 1 to 6.
std::size_t utf8CharacterLength(unsigned char lead) {
    if (lead < 0x80) return 1;
    // 0xE3 is 11100011; masked with 0xFC it keeps three leading ones, so 3 bytes. A stray
    // continuation byte such as 0x81 gives 1, so a scan over malformed text still moves on.
    const int ones = std::countl_one(static_cast<unsigned char>(lead & 0xFC));
    return static_cast<std::size_t>(std::clamp(ones, 1, 6));
}

std::string withoutLineBreaksAndTabs(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    for (char c : text) {
        if (c != '\n' && c != '\t' && c != '\r') result.push_back(c);
    }
    return result;
}

std::string trimmedOfSpaces(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) return text;  // empty, or nothing but spaces: kept as it is
    const std::size_t last = text.find_last_not_of(' ');
    return text.substr(first, last - first + 1);
}

}  // namespace

engine::Sprite* createSprite(const std::string& name) {
    if (engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name) != nullptr) {
        return engine::Sprite::createWithSpriteFrameName(name);
    }
    return engine::Sprite::create(name);
}

bool changeSpriteImage(engine::Sprite* sprite, const std::string& name) {
    if (sprite == nullptr) return false;
    engine::Sprite* made = createSprite(name);
    if (made == nullptr) return false;
    sprite->setTexture(made->getTexture());
    // A frame may be a small part of a shared texture, so the rectangle has to follow the texture;
    // with the old one the sprite would show the wrong region.
    sprite->setTextureRect(made->getTextureRect());
    return true;
}

engine::SpriteFrame* createSpriteFrame(const std::string& name) {
    if (engine::SpriteFrame* cached = engine::SpriteFrameCache::getInstance()->getSpriteFrameByName(name)) {
        return cached;
    }
    engine::Texture* texture = engine::TextureCache::getInstance()->addImage(name);
    if (texture == nullptr) return nullptr;
    const engine::Size size = texture->getContentSize();
    return engine::SpriteFrame::createWithTexture(texture, engine::Rect(0, 0, size.width, size.height));
}

engine::SamNode* createSuperAnimNodeFromFile(const std::string& path, int animationId,
                                             engine::SamListener* listener) {
    engine::FileUtils* files = engine::FileUtils::getInstance();
    const std::string fullPath = files->fullPathForFilename(path);
    if (fullPath.empty() || !files->isFileExist(fullPath)) {
        QVLogger::log(QVLogger::Debug, "%s:%d %s %s fullpath:%s", __PRETTY_FUNCTION__, __LINE__, path.c_str(), "NO",
                      fullPath.c_str());
    }
    // Reached for a missing file too, possibly with an empty path, since the check above only
    // logs.
    return engine::SamNode::create(fullPath, animationId, listener);
}

engine::ParticleSystem* createParticleFromFile(const std::string& path) {
    if (!engine::FileUtils::getInstance()->isFileExist(path)) {
        QVLogger::log(QVLogger::Debug, "%s:%d Particle %s not found!", __PRETTY_FUNCTION__, __LINE__, path.c_str());
        return engine::create<engine::ParticleSystem>();
    }
    engine::ParticleSystem* particles = engine::ParticleSystem::create(path);
    if (particles == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d Particle %s unreadable!", __PRETTY_FUNCTION__, __LINE__, path.c_str());
        return engine::create<engine::ParticleSystem>();
    }
    // Only lowers the count: a file asking for 50 gets 20, one asking for 12 keeps 12.
    if (particles->getTotalParticles() > kMaxParticles) particles->setTotalParticles(kMaxParticles);
    return particles;
}

engine::ProgressTimer* convertSpriteToProgressBar(engine::Sprite* sprite) {
    if (sprite == nullptr) return nullptr;
    sprite->retain();  // removing it from its parent must not destroy it
    // Position, anchor point, parent and z order are read before the removal, since afterwards the
    // sprite no longer knows its parent.
    const engine::Vec2 position = sprite->getPosition();
    const engine::Vec2 anchorPoint = sprite->getAnchorPoint();
    engine::Node* parent = sprite->getParent();
    const int zOrder = sprite->getLocalZOrder();
    sprite->removeFromParent();

    engine::ProgressTimer* bar = engine::ProgressTimer::create(sprite);
    bar->setType(engine::ProgressTimer::Type::BAR);
    // Change rate (1, 0) lets the bar grow in x alone, at full height. The midpoint is where
    // growth starts: an anchor x of 0 fills from left to right, 0.5 from the middle outwards.
    bar->setBarChangeRate(engine::Vec2(1, 0));
    bar->setMidpoint(anchorPoint);
    bar->setPosition(position);
    bar->setAnchorPoint(anchorPoint);
    bar->setPercentage(0);
    if (parent != nullptr) parent->addChild(bar, zOrder);
    sprite->release();
    return bar;
}

engine::WebView* createWebView(const std::string& url, const engine::Size& size, float horizontalMargin,
                               float verticalMargin) {
    engine::WebView* view = engine::WebView::create();
    view->loadURL(url);
    view->setContentSize(engine::Size(size.width - 2 * horizontalMargin, size.height - 2 * verticalMargin));
    view->setBackgroundTransparent(true);
    view->setOnShouldStartLoading([](engine::WebView*, const std::string& address) {
        engine::Application::getInstance()->openURL(address);
        // False tells the view not to load the address itself; it has just gone to the URL opener.
        return false;
    });
    view->setOnDidFinishLoading([](engine::WebView*, const std::string&) {});
    return view;
}

engine::EditBox* createCCEditBox(const engine::Size& size, const std::string& imageName, float fontSize) {
    engine::EditBox* box = engine::EditBox::create(size, engine::Scale9Sprite::create(imageName));
    if (box == nullptr) return nullptr;
    box->setFont(kEditBoxFont, fontSize);
    box->setFontColor(engine::Color3B::BLACK);
    return box;
}

void setShadow(engine::Label* label, const engine::Size& offset, const engine::Color4B& color) {
    if (label == nullptr) return;
    // An empty font path is taken to mean a system font. The font configuration is set before
    // enableShadow, so that the shadow goes onto the final font setup.
    if (label->getTTFConfig().fontFilePath.empty()) {
        label->setTTFConfig(engine::TTFConfig(label->getSystemFontName(), label->getSystemFontSize()));
    }
    label->enableShadow(color, offset, 0);
}

std::string timeToString(std::int32_t unixSeconds, const std::string& format) {
    const std::tm local = engine::clock::localTime(unixSeconds);
    char buffer[kTimeTextCapacity];
    const std::size_t length = std::strftime(buffer, sizeof buffer, format.c_str(), &local);
    // strftime returns 0 when the result does not fit and leaves the buffer contents unspecified,
    // so the text is built from the returned length and not up to a terminator.
    return std::string(buffer, length);
}

std::int64_t nowInMsec() { return engine::clock::nowUnixMs(); }

bool isTouchInside(engine::Node* node, engine::Touch* touch) {
    if (node == nullptr || touch == nullptr) return false;
    const engine::Node* parent = node->getParent();
    const engine::Vec2 location =
        parent != nullptr ? parent->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return node->getBoundingBox().containsPoint(location);
}

engine::EventListenerTouchOneByOne* addSimpleTouchListener(engine::Node* node, std::function<void()> callback) {
    if (node == nullptr) return nullptr;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Evaluated at each touch, so a node hidden or moved after registration is judged by its
    // current state. The node is captured as a plain pointer, which adds no reference to it.
    listener->onTouchBegan = [node](engine::Touch* touch, engine::Event*) {
        return isVisibleUpToTheRoot(node) && isTouchInside(node, touch);
    };
    listener->onTouchEnded = [callback = std::move(callback)](engine::Touch*, engine::Event*) {
        if (callback) callback();
    };
    node->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
    return listener;
}

std::vector<int> intVectorFromCCArray(const engine::Array* array, int defaultValue) {
    std::vector<int> values;
    if (array == nullptr) return values;
    values.reserve(array->count());
    for (engine::Ref* element : *array) {
        const auto* number = dynamic_cast<const engine::Number*>(element);
        // Other elements still take a slot, so result index equals array index: 3, a string and 5
        // with default 0 give 3, 0, 5.
        values.push_back(number != nullptr ? number->intValue() : defaultValue);
    }
    return values;
}

std::string validateText(const std::string& text, int maxLength) {
    // Line breaks go first, so that spaces behind them are trimmed too: a line feed, a space and
    // "Bob" give "Bob". The cut comes last, so that removed characters do not use up the limit.
    std::string cleaned = trimmedOfSpaces(withoutLineBreaksAndTabs(text));
    if (maxLength > 0) cleaned = multiByteSubstring(cleaned, 0, maxLength);
    return cleaned;
}

std::string multiByteSubstring(const std::string& text, int start, int end) {
    if (text.empty() || static_cast<long long>(text.size()) < end) return text;
    std::size_t from = 0;
    std::size_t offset = 0;
    int index = 0;
    while (offset < text.size()) {
        if (index == start) from = offset;
        // With "aéb", start 1 and end 2: index 1 is at byte 1, é takes 2 bytes, so index 2 is at
        // byte 3 and bytes 1 and 2 come back.
        if (index == end) return text.substr(from, offset - from);
        offset += utf8CharacterLength(static_cast<unsigned char>(text[offset]));
        ++index;
    }
    // A character cut short by the end of the text still counts as one.
    if (index < end) return text;
    // A start equal to the character count is not met inside the loop, so it is set here and the
    // result is empty.
    if (index == start) from = text.size();
    return text.substr(from);
}

int leadingDecimalInt(const std::string& text) {
    std::size_t at = 0;
    while (at < text.size() && std::isspace(static_cast<unsigned char>(text[at])) != 0) ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) negative = text[at++] == '-';
    long long value = 0;
    bool digits = false;
    for (; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) != 0; ++at) {
        digits = true;
        value = value * 10 + (text[at] - '0');
        // One past INT_MAX is let through because -2147483648 needs that magnitude; the final
        // check turns a positive 2147483648 into 0. Stopping here also keeps long runs of digits
        // from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) return 0;
    }
    if (!digits) return 0;
    value = negative ? -value : value;
    return value < INT_MIN || value > INT_MAX ? 0 : static_cast<int>(value);
}

void removeFromParentAtFrameEnd(engine::Node* node) {
    if (node == nullptr) return;
    node->setVisible(false);
    // Without this extra reference the removal could destroy the node while its own callback runs.
    // The autorelease below hands the reference to the release pool, which drops it later.
    node->retain();
    node->removeFromParentAndCleanup(true);
    node->autorelease();
}

}  // namespace kiv
