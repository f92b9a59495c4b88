#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// Files that the game's tests write into the harness's resource tree.
namespace kivtest {

// Writes `bytes` to root/relativePath, creating the directories.
inline void writeFile(const std::string& root, const std::string& relativePath, const std::string& bytes) {
    const std::filesystem::path path = std::filesystem::path(root) / relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The layout of that name, a plain node named after it, so that a test sees where a move went.
inline void writeNamedLayout(const std::string& root, const std::string& layoutName) {
    writeFile(root, "ccb/" + layoutName + ".layout",
              R"({"format": 1, "root": {"class": "Node", "name": ")" + layoutName + R"("}})");
}

// The PNG signature and an IHDR chunk, which is all the engine reads of an image.
inline std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    auto bigEndian = [](std::uint32_t value) {
        return std::string{static_cast<char>(value >> 24), static_cast<char>(value >> 16),
                           static_cast<char>(value >> 8), static_cast<char>(value)};
    };
    std::string bytes("\x89PNG\r\n\x1a\n", 8);
    bytes += bigEndian(13) + "IHDR" + bigEndian(width) + bigEndian(height);
    bytes += std::string("\x08\x06\x00\x00\x00", 5) + bigEndian(0);
    return bytes;
}

}  // namespace kivtest
