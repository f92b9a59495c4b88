/*
 * Drives an edit box through one whole session: open by tap, insert character by character, then
 * end it.
 */
#include "engine/testing/TextEntry.h"

#include "engine/testing/Input.h"
#include "engine/ui/EditBox.h"

namespace engine::testing {
namespace {

// The lead byte gives the length: 0xC3 is 2, 0xE2 is 3. A stray continuation byte counts as 1, so
// the typing loop still advances.
std::size_t utf8CharacterLength(unsigned char lead) {
    if (lead >= 0xF0 && lead < 0xF8) return 4;
    if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
    if (lead >= 0xC0) return 2;
    return 1;
}

}  // namespace

bool typeInto(EditBox* box, const std::string& text, bool endByReturn) {
    if (box == nullptr || !box->isRunning()) return false;
    if (!box->isEditing()) tap(box);
    if (!box->isEditing()) return false;
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = utf8CharacterLength(static_cast<unsigned char>(text[i]));
        box->insertText(text.substr(i, length));
        i += length;
    }
    if (endByReturn) {
        box->pressReturn();
    } else {
        box->closeKeyboard();
    }
    return true;
}

}  // namespace engine::testing
