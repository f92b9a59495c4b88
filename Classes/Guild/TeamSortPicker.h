#pragma once

#include <cstddef>
#include <string>

namespace engine {
class Array;
class ControlButton;
}  // namespace engine

class QVPicker;
class QVPickerDelegate;

// What the guild lists' sort pickers share: the native list picker over the whole window, its
// option texts, and the sort button showing the chosen option.
namespace TeamSortPicker {

// The texts as engine strings, retained for the caller.
engine::Array* labelsOf(const char* const* texts, std::size_t count);
template <std::size_t N>
engine::Array* labels(const char* const (&texts)[N]) {
    return labelsOf(texts, N);
}
// A picker over the window's frame telling the delegate; the caller owns it.
QVPicker* create(QVPickerDelegate* delegate);
// Clears the delegate and releases the picker.
void destroy(QVPicker* picker);
// The option's text on the button in its normal and highlighted states; an option outside the
// texts shows the first.
void showChoice(engine::ControlButton* button, engine::Array* labels, int index);

}  // namespace TeamSortPicker
