#pragma once

#include <rapidjson/document.h>

#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

namespace kiv {

// The member names a record reader knows, each numbered, found by length and then by bytes, so
// that a record is read in one pass over its members instead of one search per field.
class JsonFieldSet {
public:
    static constexpr int kMaxFields = 64;

    // The fields are numbered 0 .. count - 1 in the order given.
    JsonFieldSet(std::initializer_list<std::string_view> names) : JsonFieldSet(std::vector<std::string_view>(names)) {}
    explicit JsonFieldSet(const std::vector<std::string_view>& names);

    // The field's number, or -1 for a name the set does not hold.
    int find(std::string_view name) const;

    // Calls `read(field, value)` for each member of the object whose name is in the set, in
    // member order; a repeated name counts once, at its first place. Nothing for a non-object.
    template <typename Read>
    void forEachField(const rapidjson::Value& object, Read&& read) const {
        if (!object.IsObject()) return;
        std::uint64_t seen = 0;
        for (const auto& member : object.GetObject()) {
            const int field = find(std::string_view(member.name.GetString(), member.name.GetStringLength()));
            if (field < 0 || (seen & (std::uint64_t{1} << field)) != 0) continue;
            seen |= std::uint64_t{1} << field;
            read(field, member.value);
        }
    }

private:
    struct Entry {
        std::string_view name;
        // The name's first and last eight bytes, compared before the rest.
        std::uint64_t head;
        std::uint64_t tail;
        int field;
    };
    // Entries of each name length; names longer than the table are never in the set.
    std::vector<std::vector<Entry>> byLength_;
};

}  // namespace kiv
