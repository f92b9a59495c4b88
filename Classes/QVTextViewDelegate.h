#pragma once

class QVTextView;

// Told when the native text input of a QVTextView opens and closes. Only the close is reported on
// Android.
class QVTextViewDelegate {
public:
    virtual ~QVTextViewDelegate() = default;
    virtual void onDidBeginEditing(QVTextView* /*view*/) {}
    virtual void onDidEndEditing(QVTextView* /*view*/) {}
};
