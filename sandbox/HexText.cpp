/*
 * Writes each byte's high half before its low half, so that 0x3a becomes "3a" and zero bytes give
 * "".
 */
#include "sandbox/HexText.h"

namespace sandbox {

std::string HexText::of(const unsigned char* bytes, std::size_t count) {
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    hex.reserve(2 * count);
    for (std::size_t i = 0; i < count; ++i) {
        hex += kDigits[bytes[i] >> 4];
        hex += kDigits[bytes[i] & 0x0f];
    }
    return hex;
}

}  // namespace sandbox
