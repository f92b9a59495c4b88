/*
 * Builds, shows and tears down the parts of a sort picker as free functions that keep no state, so
 * the calling screen holds the picker and the label array and must release both.
 */
#include "Classes/Guild/TeamSortPicker.h"

#include "Classes/QVPicker.h"
#include "engine/base/Array.h"
#include "engine/base/String.h"
#include "engine/core/Director.h"
#include "engine/ui/ControlButton.h"

namespace TeamSortPicker {

engine::Array* labelsOf(const char* const* texts, std::size_t count) {
    engine::Array* array = engine::Array::create();
    for (std::size_t i = 0; i < count; ++i) array->add(engine::String::create(texts[i]));
    array->retain();
    return array;
}

QVPicker* create(QVPickerDelegate* delegate) {
    auto* picker = new QVPicker();
    const engine::Size frame = engine::Director::getInstance()->getFrameSize();
    // The rectangle has full width and no height, starting at the frame's height: a 640 by 960
    // frame gives (0, 960, 640, 0).
    picker->initWithRect(engine::Rect(0, frame.height, frame.width, 0));
    picker->setDelegate(delegate);
    return picker;
}

void destroy(QVPicker* picker) {
    if (picker == nullptr) return;
    // The delegate is cleared before removal so that a late callback can't reach it.
    picker->setDelegate(nullptr);
    picker->removePicker();
    picker->release();
}

void showChoice(engine::ControlButton* button, engine::Array* labels, int index) {
    if (button == nullptr || labels == nullptr) return;
    // A negative index turns into a huge unsigned one, so -1 also counts as outside the texts.
    const engine::String* text = labels->getString(static_cast<std::size_t>(index));
    if (text == nullptr) text = labels->getString(0);
    if (text == nullptr) return;
    button->setTitleForState(text->getString(), engine::Control::State::NORMAL);
    button->setTitleForState(text->getString(), engine::Control::State::HIGHLIGHTED);
}

}  // namespace TeamSortPicker
