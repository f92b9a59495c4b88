#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// An owned byte buffer. Copying copies the bytes; moving leaves the source null.
class Data {
public:
    Data() = default;
    Data(const unsigned char* bytes, std::size_t size);
    Data(const Data& other) = default;
    Data(Data&& other) noexcept;
    Data& operator=(const Data& other) = default;
    Data& operator=(Data&& other) noexcept;
    ~Data() = default;

    // Null when empty.
    unsigned char* getBytes();
    const unsigned char* getBytes() const;
    std::size_t getSize() const { return bytes_.size(); }
    bool isNull() const { return bytes_.empty(); }

    // Replaces the contents with a copy of the given bytes.
    void copy(const unsigned char* bytes, std::size_t size);
    void clear();

private:
    std::vector<unsigned char> bytes_;
};

}  // namespace engine
