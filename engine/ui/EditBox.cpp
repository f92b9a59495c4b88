/*
 * Runs the editing session of a text field without drawing its text. A tap that begins and ends
 * inside the box calls openKeyboard, which sets editing_ and installs two listeners ahead of the
 * scene's own: one for touches outside the box and one for the back key. insertText appends to the
 * text while the session is open, and pressReturn or closeKeyboard ends it through endSession
 * before telling the delegate. The key listener can outlive the session, because the release of
 * the back key that closed it must still be swallowed.
 */
#include "engine/ui/EditBox.h"

#include <climits>
#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Event.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/EventListenerKeyboard.h"
#include "engine/core/EventListenerTouchOneByOne.h"
#include "engine/core/Touch.h"
#include "engine/ui/EditBoxDelegate.h"
#include "engine/ui/Scale9Sprite.h"

namespace engine {
namespace {

// Ahead of every other listener: the keyboard sits above the whole screen.
constexpr int kKeyboardPriority = INT_MIN;

// The text split into UTF-8 characters; a stray byte counts as one character.
std::vector<std::string> utf8Characters(const std::string& text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The top bits of the lead byte give the length: 0xC3 >> 5 is 0x6, so two bytes, and 0xE2
        // >> 4 is 0xE, so three. The bytes that follow are not checked.
        std::size_t length = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off by the end of the text is taken byte by byte, which keeps substr and
        // the index in step: a final 0xE2 0x82 yields two characters.
        if (i + length > text.size()) length = 1;
        characters.push_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

std::size_t utf8Length(const std::string& text) { return utf8Characters(text).size(); }

}  // namespace

EditBox* EditBox::create(const Size& size, Scale9Sprite* background) {
    return engine::create<EditBox>(size, background);
}

EditBox::~EditBox() {
    // The listeners' lambdas capture this, so they must be unregistered before the box is gone.
    stopListeningForTouches();
    stopListeningForKeys();
}

bool EditBox::init(const Size& size, Scale9Sprite* background) {
    if (!Control::init()) return false;
    setContentSize(size);
    background_ = background;
    if (background_ != nullptr) {
        background_->setPreferredSize(size);
        background_->setAnchorPoint(Vec2::ANCHOR_MIDDLE);
        background_->setPosition(size.width / 2, size.height / 2);
        addChild(background_, -1);
    }
    return true;
}

void EditBox::setFont(const std::string& name, float size) {
    fontName_ = name;
    fontSize_ = size;
}

void EditBox::setPlaceholderFont(const std::string& name, float size) {
    placeholderFontName_ = name;
    placeholderFontSize_ = size;
}

// --- Session ---------------------------------------------------------------------------------

void EditBox::openKeyboard() {
    if (editing_) return;
    editing_ = true;
    // The session is fully set up before the delegate hears of it, so a delegate may type or close
    // from inside the callback.
    listenWhileEditing();
    if (delegate_ != nullptr) delegate_->editBoxEditingDidBegin(this);
}

bool EditBox::insertText(const std::string& text) {
    if (!editing_) return false;
    // The count starts from the whole text, including what setText stored. With a limit of 5 and
    // "abc" in the box, typing "defg" leaves "abcde" and returns true; text already at or over the
    // limit takes nothing more and is not cut.
    std::size_t length = utf8Length(text_);
    bool added = false;
    for (const std::string& character : utf8Characters(text)) {
        if (maxLength_ > 0 && length >= static_cast<std::size_t>(maxLength_)) break;
        text_ += character;
        ++length;
        added = true;
    }
    if (added && delegate_ != nullptr) delegate_->editBoxTextChanged(this, text_);
    return added;
}

void EditBox::pressReturn() {
    if (!editing_) return;
    retain();  // a delegate may remove the box
    // The session ends before the callbacks, so isEditing is already false in them and a delegate
    // may open a new one.
    endSession();
    if (delegate_ != nullptr) delegate_->editBoxEditingDidEnd(this);
    // The delegate is read again because the first callback may have replaced or cleared it.
    if (delegate_ != nullptr) delegate_->editBoxReturn(this);
    release();
}

void EditBox::closeKeyboard() {
    if (!editing_) return;
    retain();
    endSession();
    if (delegate_ != nullptr) delegate_->editBoxEditingDidEnd(this);
    release();
}

void EditBox::endSession() {
    editing_ = false;
    stopListeningForTouches();
    // After a back press the key listener stays until the release arrives, otherwise the release
    // would reach other listeners.
    if (!awaitingBackRelease_) stopListeningForKeys();
}

void EditBox::onExit() {
    // The screen is going away: the session ends without telling a delegate that may be gone.
    if (editing_) endSession();
    // Clearing the flag lets go of a pending back release, so no key listener remains once the box
    // has left the scene.
    awaitingBackRelease_ = false;
    stopListeningForKeys();
    Control::onExit();
}

// --- Listeners -------------------------------------------------------------------------------

void EditBox::listenWhileEditing() {
    EventDispatcher* dispatcher = getEventDispatcher();
    stopListeningForTouches();
    outsideTouchListener_ = EventListenerTouchOneByOne::create();
    // This reference is given back in stopListeningForTouches, which also clears the pointer.
    outsideTouchListener_->retain();
    outsideTouchListener_->onTouchBegan = [this](Touch* touch, Event*) {
        if (editing_ && !isWorldPointInside(touch->getLocation())) closeKeyboard();
        return false;  // the touch goes on to whatever is under it
    };
    dispatcher->addEventListenerWithFixedPriority(outsideTouchListener_, kKeyboardPriority);

    // A key listener may remain from a session closed by the back key whose release is still due;
    // the new session reuses it instead of registering a second one.
    if (backKeyListener_ != nullptr) return;
    backKeyListener_ = EventListenerKeyboard::create();
    backKeyListener_->retain();
    backKeyListener_->onKeyPressed = [this](KeyCode key, Event* event) {
        if (key != KeyCode::BACK || !editing_) return;
        event->stopPropagation();
        // Must be set before closeKeyboard, since endSession reads it to decide whether the key
        // listener stays.
        awaitingBackRelease_ = true;
        closeKeyboard();
    };
    backKeyListener_->onKeyReleased = [this](KeyCode key, Event* event) {
        if (key != KeyCode::BACK || !awaitingBackRelease_) return;
        event->stopPropagation();
        awaitingBackRelease_ = false;
        // If a new session was opened between press and release, the listener now belongs to that
        // session and is kept.
        if (!editing_) stopListeningForKeys();
    };
    dispatcher->addEventListenerWithFixedPriority(backKeyListener_, kKeyboardPriority);
}

void EditBox::stopListeningForTouches() {
    if (outsideTouchListener_ == nullptr) return;
    getEventDispatcher()->removeEventListener(outsideTouchListener_);
    outsideTouchListener_->release();
    outsideTouchListener_ = nullptr;
}

void EditBox::stopListeningForKeys() {
    if (backKeyListener_ == nullptr) return;
    getEventDispatcher()->removeEventListener(backKeyListener_);
    backKeyListener_->release();
    backKeyListener_ = nullptr;
}

bool EditBox::isWorldPointInside(const Vec2& worldPoint) const {
    // The bounding box is in the parent's space, so the point is converted there first; without a
    // parent the world point is used as it is.
    const Vec2 point = getParent() != nullptr ? getParent()->convertToNodeSpace(worldPoint) : worldPoint;
    return getBoundingBox().containsPoint(point);
}

// --- Touch -----------------------------------------------------------------------------------

bool EditBox::onTouchBegan(Touch* touch, Event*) {
    if (tapping_ || !canClaimTouches() || !isTouchInside(touch)) return false;
    tapping_ = true;
    tapTouchId_ = touch->getID();
    return true;
}

void EditBox::onTouchCancelled(Touch* touch, Event*) {
    if (tapping_ && touch->getID() == tapTouchId_) tapping_ = false;
}

void EditBox::onTouchEnded(Touch* touch, Event*) {
    if (!tapping_ || touch->getID() != tapTouchId_) return;
    tapping_ = false;
    // Checked again because the box may have been disabled or hidden, or the finger may have slid
    // off, since the touch began.
    if (canClaimTouches() && isTouchInside(touch)) openKeyboard();
}

}  // namespace engine
