#pragma once

#include <string>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"

class QVTextViewDelegate;

// Taken by setters that have no effect on Android.
enum class QVTextAlignment { Left, Center, Right };
enum class QVTextInputType { Default, Number, Email, Password };

// A text field shown by the Android side's native text input. The typed text comes back later;
// it is stored and the delegate told only while a delegate is set. Destroying the view while its
// input is open drops the late answer. Main thread only.
class QVTextView : public engine::Ref {
public:
    QVTextView() = default;
    ~QVTextView() override;

    virtual QVTextViewDelegate* getDelegate();
    // Not owned; a screen that drops the view clears it first.
    virtual void setDelegate(QVTextViewDelegate* delegate);

    bool initWithRect(const engine::Rect& rect);
    void setFrame(float x, float y, float width, float height);
    void setTextAlignment(QVTextAlignment alignment);
    void setTextInputType(QVTextInputType type);
    void hideTextView();
    void removeTextView();

    void setMaxLength(int maxLength);
    int getMaxLength() const { return maxLength_; }
    void setText(const std::string& text);
    const std::string& getText() const { return text_; }

    // Opens the native input with text and the stored maximum length.
    void showTextView(const std::string& text);

private:
    static void onTextEntered(void* target, const std::string& text);

    int maxLength_ = 0;
    std::string text_;
    QVTextViewDelegate* delegate_ = nullptr;
};
