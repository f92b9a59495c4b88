#pragma once

#include <string>

#include "engine/base/Color.h"
#include "engine/ui/Control.h"

namespace engine {

class EditBoxDelegate;
class EventListenerKeyboard;
class EventListenerTouchOneByOne;
class Scale9Sprite;

// A text field. There is no native keyboard: a tap inside the enabled, visible box opens an
// editing session, and the text arrives through insertText (tests use testing::typeInto).
// The delegate hears, in this order: editingDidBegin; textChanged for each typed change;
// editingDidEnd then editBoxReturn when the return key ends the session, or editingDidEnd
// alone when it is dismissed (the back key, a touch outside the box). setText calls nothing.
// While a session is open the back key goes to the box only, press and release.
class EditBox : public Control {
public:
    enum class InputMode { ANY = 0, EMAIL_ADDRESS = 1, NUMERIC = 2, PHONE_NUMBER = 3, URL = 4, DECIMAL = 5, SINGLE_LINE = 6 };
    enum class InputFlag {
        PASSWORD,
        SENSITIVE,
        INITIAL_CAPS_WORD,
        INITIAL_CAPS_SENTENCE,
        INITIAL_CAPS_ALL_CHARACTERS,
        LOWERCASE_ALL_CHARACTERS,
    };
    enum class ReturnType { DEFAULT = 0, DONE = 1, SEND = 2, SEARCH = 3, GO = 4 };

    // The background (may be null) is stretched to the box.
    static EditBox* create(const Size& size, Scale9Sprite* background);

    ~EditBox() override;
    bool init(const Size& size, Scale9Sprite* background);

    void setText(const std::string& text) { text_ = text; }
    const std::string& getText() const { return text_; }
    // The most UTF-8 characters typing may leave in the box; 0 or less means no limit.
    void setMaxLength(int maxLength) { maxLength_ = maxLength; }
    int getMaxLength() const { return maxLength_; }
    void setReturnType(ReturnType type) { returnType_ = type; }
    ReturnType getReturnType() const { return returnType_; }
    void setInputMode(InputMode mode) { inputMode_ = mode; }
    InputMode getInputMode() const { return inputMode_; }
    void setInputFlag(InputFlag flag) { inputFlag_ = flag; }
    InputFlag getInputFlag() const { return inputFlag_; }
    void setDelegate(EditBoxDelegate* delegate) { delegate_ = delegate; }
    EditBoxDelegate* getDelegate() const { return delegate_; }
    Scale9Sprite* getBackground() const { return background_; }

    // Stored only.
    void setFont(const std::string& name, float size);
    const std::string& getFontName() const { return fontName_; }
    float getFontSize() const { return fontSize_; }
    void setFontColor(const Color3B& color) { fontColor_ = color; }
    const Color3B& getFontColor() const { return fontColor_; }
    void setPlaceHolder(const std::string& text) { placeHolder_ = text; }
    const std::string& getPlaceHolder() const { return placeHolder_; }
    void setPlaceholderFont(const std::string& name, float size);
    const std::string& getPlaceholderFontName() const { return placeholderFontName_; }
    float getPlaceholderFontSize() const { return placeholderFontSize_; }
    void setPlaceholderFontColor(const Color3B& color) { placeholderFontColor_ = color; }
    const Color3B& getPlaceholderFontColor() const { return placeholderFontColor_; }

    // --- The editing session (the keyboard stand-in) ----------------------------------------
    bool isEditing() const { return editing_; }
    // Opens a session; what a tap inside the box does.
    void openKeyboard();
    // Typed text: appended up to the maximum length, then textChanged when anything was added.
    // False when no session is open or nothing fitted.
    bool insertText(const std::string& text);
    // The return key: editingDidEnd, then editBoxReturn.
    void pressReturn();
    // Dismissal: editingDidEnd.
    void closeKeyboard();

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;
    void onExit() override;

private:
    void endSession();
    void listenWhileEditing();
    void stopListeningForTouches();
    void stopListeningForKeys();
    bool isWorldPointInside(const Vec2& worldPoint) const;

    std::string text_;
    int maxLength_ = -1;
    ReturnType returnType_ = ReturnType::DEFAULT;
    InputMode inputMode_ = InputMode::ANY;
    InputFlag inputFlag_ = InputFlag::SENSITIVE;
    EditBoxDelegate* delegate_ = nullptr;
    Scale9Sprite* background_ = nullptr;  // a child

    std::string fontName_;
    float fontSize_ = 0;
    Color3B fontColor_ = Color3B::WHITE;
    std::string placeHolder_;
    std::string placeholderFontName_;
    float placeholderFontSize_ = 0;
    Color3B placeholderFontColor_ = Color3B::GRAY;

    bool editing_ = false;
    bool tapping_ = false;
    int tapTouchId_ = 0;
    // While editing: a touch outside dismisses; the back key dismisses and is swallowed until
    // its release.
    EventListenerTouchOneByOne* outsideTouchListener_ = nullptr;
    EventListenerKeyboard* backKeyListener_ = nullptr;
    bool awaitingBackRelease_ = false;
};

}  // namespace engine
