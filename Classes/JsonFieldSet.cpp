#include "Classes/JsonFieldSet.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace kiv {

namespace {

constexpr std::size_t kWord = sizeof(std::uint64_t);

std::uint64_t wordAt(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, kWord);
    return word;
}

// The first eight bytes of a name (fewer for a shorter one, the rest zero).
std::uint64_t headOf(std::string_view name) {
    if (name.size() >= kWord) return wordAt(name.data());
    std::uint64_t head = 0;
    for (std::size_t at = 0; at < name.size(); ++at) {
        head |= std::uint64_t{static_cast<unsigned char>(name[at])} << (8 * at);
    }
    return head;
}

// The last eight bytes of a name of at least eight; they overlap the head below sixteen.
std::uint64_t tailOf(std::string_view name) { return name.size() >= kWord ? wordAt(name.data() + name.size() - kWord) : 0; }

// Head and tail cover every byte of a name of up to sixteen.
constexpr std::size_t kCoveredByHeadAndTail = 2 * kWord;

}  // namespace

JsonFieldSet::JsonFieldSet(const std::vector<std::string_view>& names) {
    assert(names.size() <= kMaxFields);
    std::size_t longest = 0;
    for (std::string_view name : names) longest = std::max(longest, name.size());
    byLength_.resize(longest + 1);
    int field = 0;
    for (std::string_view name : names) {
        byLength_[name.size()].push_back(Entry{name, headOf(name), tailOf(name), field++});
    }
}

int JsonFieldSet::find(std::string_view name) const {
    if (name.size() >= byLength_.size()) return -1;
    const std::uint64_t head = headOf(name);
    const std::uint64_t tail = tailOf(name);
    for (const Entry& entry : byLength_[name.size()]) {
        if (entry.head != head || entry.tail != tail) continue;
        if (name.size() <= kCoveredByHeadAndTail || entry.name == name) return entry.field;
    }
    return -1;
}

}  // namespace kiv
