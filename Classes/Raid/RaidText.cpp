/*
 * Formats one integer into text; the format must take exactly one int, and output beyond 159 bytes
 * is cut.
 */
#include "Classes/Raid/RaidText.h"

#include <cstdio>

namespace Raid {

std::string withNumber(const char* format, int value) {
    char text[160];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

}  // namespace Raid
