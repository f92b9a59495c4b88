#pragma once

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>

#include "Classes/SharedTextStore.h"

namespace kiv {

// An immutable UTF-8 text whose copies share one buffer: copying it costs one count, never the
// bytes, and a copy stays valid whatever happens to the record it was copied from. It reads,
// compares and converts like a std::string (a conversion makes a std::string of its own). The
// empty text owns nothing.
//
// A text lives in a store (`SharedTextStore`) that packs many texts: the texts of one master-data
// load share one store, which is released as a whole once the last copy of any of its texts is
// gone. A text made on its own gets a store of its own. The count is not atomic: texts are made,
// copied and dropped on the main thread only, as the records that hold them.
class SharedText {
public:
    SharedText() noexcept = default;
    // Implicit, so that a literal can stand where a text is expected ("cond ? name : """).
    SharedText(const char* text);  // NOLINT(google-explicit-constructor)
    explicit SharedText(const std::string& text) : SharedText(std::string_view(text)) {}
    explicit SharedText(std::string_view text);
    SharedText(const SharedText& other) noexcept : bytes_(other.bytes_), store_(other.store_) {
        if (store_ != nullptr) store_->retain();
    }
    SharedText(SharedText&& other) noexcept : bytes_(other.bytes_), store_(other.store_) {
        other.bytes_ = nullptr;
        other.store_ = nullptr;
    }
    ~SharedText() {
        if (store_ != nullptr) store_->release();
    }

    SharedText& operator=(const SharedText& other) noexcept {
        SharedText copy(other);
        swap(copy);
        return *this;
    }
    SharedText& operator=(SharedText&& other) noexcept {
        SharedText taken(std::move(other));
        swap(taken);
        return *this;
    }
    SharedText& operator=(const char* text) { return *this = SharedText(text); }
    SharedText& operator=(const std::string& text) { return *this = SharedText(text); }
    SharedText& operator=(std::string_view text) { return *this = SharedText(text); }

    std::string str() const { return std::string(view()); }
    operator std::string() const { return str(); }                // NOLINT(google-explicit-constructor)
    operator std::string_view() const noexcept { return view(); }  // NOLINT(google-explicit-constructor)
    std::string_view view() const noexcept { return std::string_view(data(), size()); }
    // NUL-terminated.
    const char* c_str() const noexcept { return data(); }
    const char* data() const noexcept { return bytes_ == nullptr ? "" : bytes_; }
    std::size_t size() const noexcept { return bytes_ == nullptr ? 0 : SharedTextStore::sizeOf(bytes_); }
    std::size_t length() const noexcept { return size(); }
    bool empty() const noexcept { return bytes_ == nullptr; }
    char operator[](std::size_t index) const noexcept { return data()[index]; }

    // Whether the two are copies of one text, holding the same bytes in memory.
    bool sharesBytesWith(const SharedText& other) const noexcept { return bytes_ == other.bytes_; }

    friend bool operator==(const SharedText& left, const SharedText& right) noexcept {
        return left.bytes_ == right.bytes_ || left.view() == right.view();
    }
    friend bool operator==(const SharedText& left, std::string_view right) noexcept { return left.view() == right; }
    friend bool operator==(const SharedText& left, const std::string& right) noexcept {
        return left.view() == std::string_view(right);
    }
    friend bool operator==(const SharedText& left, const char* right) noexcept {
        return left.view() == std::string_view(right);
    }
    friend std::strong_ordering operator<=>(const SharedText& left, const SharedText& right) noexcept {
        return left.view() <=> right.view();
    }
    friend std::strong_ordering operator<=>(const SharedText& left, std::string_view right) noexcept {
        return left.view() <=> right;
    }
    friend std::strong_ordering operator<=>(const SharedText& left, const std::string& right) noexcept {
        return left.view() <=> std::string_view(right);
    }
    friend std::strong_ordering operator<=>(const SharedText& left, const char* right) noexcept {
        return left.view() <=> std::string_view(right);
    }

private:
    friend class SharedTextStore;

    // Takes over one count of the store, which holds the bytes.
    SharedText(const char* bytes, SharedTextStore* store) noexcept : bytes_(bytes), store_(store) {}

    void swap(SharedText& other) noexcept {
        std::swap(bytes_, other.bytes_);
        std::swap(store_, other.store_);
    }

    const char* bytes_ = nullptr;
    SharedTextStore* store_ = nullptr;
};

std::string operator+(const SharedText& left, const SharedText& right);
std::string operator+(const SharedText& left, const std::string& right);
std::string operator+(const std::string& left, const SharedText& right);
std::string operator+(const SharedText& left, const char* right);
std::string operator+(const char* left, const SharedText& right);
std::ostream& operator<<(std::ostream& out, const SharedText& text);

}  // namespace kiv
