#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Size.h"

namespace engine {
class Array;
class EditBox;
class EventListenerTouchOneByOne;
class Label;
class Node;
class ParticleSystem;
class ProgressTimer;
class SamListener;
class SamNode;
class Sprite;
class SpriteFrame;
class Touch;
class WebView;
}  // namespace engine

// Free helpers shared by every screen: sprites, animation nodes, touches, times, arrays and text
// entered by the player. They keep no state. Main thread only, except the text functions.
namespace kiv {

// The sprite of the cached sprite frame of that name, else of the image file of that name;
// null when neither exists.
engine::Sprite* createSprite(const std::string& name);

// Gives the sprite the texture and texture rectangle of a sprite made from that name; false,
// changing nothing, when there is no such image (or no sprite).
bool changeSpriteImage(engine::Sprite* sprite, const std::string& name);

// The cached sprite frame of that name, else a frame covering the whole image of that name
// (loaded into the texture cache); null when the image cannot be loaded.
engine::SpriteFrame* createSpriteFrame(const std::string& name);

// A timeline-animation node from the file's full path through the search paths. A missing file
// is logged, and the node is made all the same (an empty one).
engine::SamNode* createSuperAnimNodeFromFile(const std::string& path, int animationId,
                                             engine::SamListener* listener = nullptr);

// A particle system read from the file, holding at most 20 particles; an empty system (logged)
// when the file is missing or unreadable.
engine::ParticleSystem* createParticleFromFile(const std::string& path);

// A bar-type progress timer that takes the sprite's place: its parent, z order, position and
// anchor point, growing along x from the anchor point, at 0 percent. Null for a null sprite.
engine::ProgressTimer* convertSpriteToProgressBar(engine::Sprite* sprite);

// A transparent web view showing the URL, the size less the margins on each side. Links the page
// opens go to the platform's URL opener instead of the view.
engine::WebView* createWebView(const std::string& url, const engine::Size& size, float horizontalMargin,
                               float verticalMargin);

// A text box of that size on the image as a nine-slice background, in the game's font at the
// font size, with black text.
engine::EditBox* createCCEditBox(const engine::Size& size, const std::string& imageName, float fontSize);

// Gives a system-font label a font configuration of its own font name and size first, then
// a drop shadow of that colour and offset without blur.
void setShadow(engine::Label* label, const engine::Size& offset, const engine::Color4B& color);

// The local time of a Unix time formatted with a strftime format; at most 127 bytes, empty
// when the result would not fit.
std::string timeToString(std::int32_t unixSeconds, const std::string& format);

// Milliseconds since the Unix epoch, from the engine's wall clock.
std::int64_t nowInMsec();

// True when the touch lies inside the node's bounding box, in the node's parent's space.
bool isTouchInside(engine::Node* node, engine::Touch* touch);

// A touch listener on the node, registered with the node's scene-graph priority: it claims a
// touch that begins inside the node while the node and all its ancestors are visible, and calls
// the callback when a claimed touch ends, wherever it ends. Touches are not swallowed.
engine::EventListenerTouchOneByOne* addSimpleTouchListener(engine::Node* node, std::function<void()> callback);

// One integer per element: a number's integer value, the default for anything else.
std::vector<int> intVectorFromCCArray(const engine::Array* array, int defaultValue);

// Entered text without line feeds, tabs and carriage returns, trimmed of ASCII spaces (unless it
// is nothing but spaces), and cut to maxLength UTF-8 characters when maxLength > 0.
std::string validateText(const std::string& text, int maxLength);

// The UTF-8 characters from index start up to (not including) index end. The text comes back
// unchanged when it is empty or has fewer than end characters.
std::string multiByteSubstring(const std::string& text, int start, int end);

// The whole number at the start of a text as a decimal: leading white space and one sign allowed,
// reading up to the first other character; 0 without a digit first and for a number beyond int.
int leadingDecimalInt(const std::string& text);

// Hides the node and takes it out of its parent, keeping it alive to the end of the frame, so that
// a node may remove itself from one of its own callbacks.
void removeFromParentAtFrameEnd(engine::Node* node);

}  // namespace kiv
