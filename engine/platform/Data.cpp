/*
 * Keeps bytes in a vector and treats empty and null as one state.
 */
#include "engine/platform/Data.h"

#include <utility>

namespace engine {

Data::Data(const unsigned char* bytes, std::size_t size) { copy(bytes, size); }

Data::Data(Data&& other) noexcept : bytes_(std::move(other.bytes_)) { other.bytes_.clear(); }

Data& Data::operator=(Data&& other) noexcept {
    if (this != &other) {
        bytes_ = std::move(other.bytes_);
        // Move assignment leaves a vector's contents unspecified, so the source is emptied
        // explicitly.
        other.bytes_.clear();
    }
    return *this;
}

unsigned char* Data::getBytes() { return bytes_.empty() ? nullptr : bytes_.data(); }

const unsigned char* Data::getBytes() const { return bytes_.empty() ? nullptr : bytes_.data(); }

void Data::copy(const unsigned char* bytes, std::size_t size) {
    if (bytes == nullptr || size == 0) {
        bytes_.clear();
        return;
    }
    bytes_.assign(bytes, bytes + size);
}

void Data::clear() {
    bytes_.clear();
    // Clearing alone keeps the capacity; this asks for the memory back.
    bytes_.shrink_to_fit();
}

}  // namespace engine
