/*
 * Opens the native text input with a static callback and the view's own address, then takes the
 * typed text back through that callback. The setters for frame, alignment and input type have no
 * effect here; the maximum length is kept until the input is opened.
 */
#include "Classes/QVTextView.h"

#include "Classes/QVTextViewDelegate.h"
#include "android/KivHelperCalls.h"
#include "android/NativeCallbackSlots.h"

QVTextView::~QVTextView() { NativeCallbackSlots::textInput().clearIfTarget(this); }

QVTextViewDelegate* QVTextView::getDelegate() { return delegate_; }

void QVTextView::setDelegate(QVTextViewDelegate* delegate) { delegate_ = delegate; }

bool QVTextView::initWithRect(const engine::Rect& /*rect*/) { return true; }

void QVTextView::setFrame(float /*x*/, float /*y*/, float /*width*/, float /*height*/) {}

void QVTextView::setTextAlignment(QVTextAlignment /*alignment*/) {}

void QVTextView::setTextInputType(QVTextInputType /*type*/) {}

void QVTextView::hideTextView() {}

void QVTextView::removeTextView() {}

void QVTextView::setMaxLength(int maxLength) { maxLength_ = maxLength; }

void QVTextView::setText(const std::string& text) { text_ = text; }

void QVTextView::showTextView(const std::string& text) {
    // The opening text is not written to text_, so getText returns the earlier text until an
    // answer is stored.
    showTextViewJNI(text, maxLength_, &QVTextView::onTextEntered, this);
}

void QVTextView::onTextEntered(void* target, const std::string& text) {
    auto* view = static_cast<QVTextView*>(target);
    QVTextViewDelegate* delegate = view->getDelegate();
    if (delegate == nullptr) return;
    // Stored before the delegate is told, so that it can read the new text from the view it
    // receives.
    view->setText(text);
    delegate->onDidEndEditing(view);
}
