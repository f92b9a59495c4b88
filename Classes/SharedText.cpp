/*
 * Builds standalone shared texts and joins or prints them. Joining yields an ordinary std::string,
 * so no store is made for the result.
 */
#include "Classes/SharedText.h"

#include <ostream>

namespace kiv {

namespace {

// Reserves the full size first, so the two appends need no further allocation.
std::string joined(std::string_view left, std::string_view right) {
    std::string result;
    result.reserve(left.size() + right.size());
    result.append(left);
    result.append(right);
    return result;
}

}  // namespace

SharedText::SharedText(const char* text) : SharedText(std::string_view(text == nullptr ? "" : text)) {}

SharedText::SharedText(std::string_view text) {
    // Leaves both pointers null, which is how empty() recognises an empty text.
    if (text.empty()) return;
    SharedTextStore* store = SharedTextStore::create(text.size());
    *this = store->add(text);
    // Drops the creator's count; the text keeps its own, so the store goes with the last copy.
    store->release();
}

std::string operator+(const SharedText& left, const SharedText& right) { return joined(left, right); }
std::string operator+(const SharedText& left, const std::string& right) { return joined(left, right); }
std::string operator+(const std::string& left, const SharedText& right) { return joined(left, right); }
// Unlike the constructor, this needs a non-null pointer.
std::string operator+(const SharedText& left, const char* right) { return joined(left, right); }
std::string operator+(const char* left, const SharedText& right) { return joined(left, right); }

std::ostream& operator<<(std::ostream& out, const SharedText& text) { return out << text.view(); }

}  // namespace kiv
