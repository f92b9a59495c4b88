#pragma once

#include <cstddef>
#include <optional>
#include <string>

namespace engine {

// The image size from a PNG file's signature and IHDR chunk.
class PngHeader {
public:
    struct Dimensions {
        int width = 0;
        int height = 0;
    };

    // Empty unless the bytes start with the PNG signature and an IHDR chunk of length 13
    // whose width and height are between 1 and 2^31 - 1.
    static std::optional<Dimensions> parse(const unsigned char* bytes, std::size_t size);
    // Reads only the head of the file at `fullPath`.
    static std::optional<Dimensions> readFile(const std::string& fullPath);
};

}  // namespace engine
