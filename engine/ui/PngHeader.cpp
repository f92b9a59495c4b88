/*
 * Finds an image's width and height from the first 24 bytes of a PNG file, without decoding it.
 * readFile gathers the bytes and parse does the checking.
 */
#include "engine/ui/PngHeader.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

namespace engine {
namespace {

constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::size_t kHeaderBytes = 8 + 4 + 4 + 8;  // signature, length, type, width, height

std::uint32_t readBigEndian(const unsigned char* bytes) {
    // Each byte is widened before shifting, so a high top byte cannot overflow a signed int. The
    // bytes 00 00 01 00 give 256.
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           std::uint32_t{bytes[3]};
}

// The upper bound also makes the later casts to int lossless.
bool validDimension(std::uint32_t value) { return value >= 1 && value <= 0x7FFFFFFFu; }

}  // namespace

std::optional<PngHeader::Dimensions> PngHeader::parse(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size < kHeaderBytes) return std::nullopt;
    if (std::memcmp(bytes, kSignature, sizeof kSignature) != 0) return std::nullopt;
    if (readBigEndian(bytes + 8) != 13 || std::memcmp(bytes + 12, "IHDR", 4) != 0) return std::nullopt;
    const std::uint32_t width = readBigEndian(bytes + 16);
    const std::uint32_t height = readBigEndian(bytes + 20);
    if (!validDimension(width) || !validDimension(height)) return std::nullopt;
    return Dimensions{static_cast<int>(width), static_cast<int>(height)};
}

std::optional<PngHeader::Dimensions> PngHeader::readFile(const std::string& fullPath) {
    // O_NONBLOCK keeps the open from waiting when the path is a FIFO without a writer.
    const int fd = ::open(fullPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    unsigned char head[kHeaderBytes] = {};
    std::size_t filled = 0;
    while (filled < sizeof head) {
        const ssize_t got = ::read(fd, head + filled, sizeof head - filled);
        // An interrupted read is retried, while end of file or another error ends the loop.
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        filled += static_cast<std::size_t>(got);
    }
    ::close(fd);
    // Passing the count actually read makes a short file fail the size check.
    return parse(head, filled);
}

}  // namespace engine
