#pragma once

#include <cstddef>
#include <string>

namespace sandbox {

// Bytes as text: two lower-case hexadecimal digits for each, as digests, ids and tokens travel.
class HexText {
public:
    static std::string of(const unsigned char* bytes, std::size_t count);
};

}  // namespace sandbox
