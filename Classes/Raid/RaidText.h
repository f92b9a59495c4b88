#pragma once

#include <string>

namespace Raid {

// The printf format with one integer in it, as the raid screens write their counts.
std::string withNumber(const char* format, int value);

}  // namespace Raid
