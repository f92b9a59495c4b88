/*
 * Makes an entry box in one fixed look and hangs it in a holder; callers choose just the name and
 * the input mode.
 */
#include "Classes/Tutorial/EntryTextBox.h"

#include "Classes/KivUtils.h"

namespace kiv {

namespace {

const engine::Size kEntryTextBoxSize(360, 64);
constexpr const char* kEntryTextBoxBackground = "dummy/empty.png";
constexpr float kEntryTextBoxFontSize = 28;

}  // namespace

engine::EditBox* addEntryTextBox(engine::Node* holder, const std::string& name, engine::EditBox::InputMode inputMode) {
    // Checked before the box is made, so no box is built without a node to hold it.
    if (holder == nullptr) return nullptr;
    engine::EditBox* box = createCCEditBox(kEntryTextBoxSize, kEntryTextBoxBackground, kEntryTextBoxFontSize);
    if (box == nullptr) return nullptr;
    box->setName(name);
    box->setPlaceHolder("");
    box->setReturnType(engine::EditBox::ReturnType::DONE);
    box->setInputMode(inputMode);
    holder->addChild(box);
    return box;
}

}  // namespace kiv
