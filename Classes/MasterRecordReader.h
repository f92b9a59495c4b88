#pragma once

#include <rapidjson/document.h>

#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "Classes/JsonFieldSet.h"
#include "Classes/MasterJsonReader.h"
#include "Classes/SharedText.h"

namespace kiv {

// Reads the fields of one kind of master record from a JSON object in one pass over its members.
// Each field names its member and the record's member it fills, read as the master tables read
// them: an int field takes the JSON integer within 32 bits (else 0), a text field the string as a
// shared text of the active pool (else empty), a float field any JSON number, a bool field true
// only for the literal true, a string field the string. A field may instead name a function that
// reads the value with a context the caller passes (the load's look-ups). Members the reader does
// not know, and repeats of one it knows, are passed over.
template <typename Record, typename Context = std::nullptr_t>
class MasterRecordReader {
public:
    using ReadWith = void (*)(Record& record, const rapidjson::Value& value, const Context& context);

    class Field {
    public:
        Field(std::string_view name, int Record::* member) : name_(name), kind_(Kind::Int), int_(member) {}
        Field(std::string_view name, SharedText Record::* member) : name_(name), kind_(Kind::Text), text_(member) {}
        Field(std::string_view name, float Record::* member) : name_(name), kind_(Kind::Float), float_(member) {}
        Field(std::string_view name, bool Record::* member) : name_(name), kind_(Kind::Bool), bool_(member) {}
        Field(std::string_view name, std::string Record::* member)
            : name_(name), kind_(Kind::String), string_(member) {}
        Field(std::string_view name, ReadWith read) : name_(name), kind_(Kind::Custom), custom_(read) {}

        std::string_view name() const { return name_; }

        void read(Record& record, const rapidjson::Value& value, const Context& context) const {
            switch (kind_) {
            case Kind::Int: record.*int_ = MasterJsonReader::intOrZero(value); break;
            case Kind::Text: record.*text_ = MasterJsonReader::sharedText(value); break;
            case Kind::Float: record.*float_ = static_cast<float>(MasterJsonReader::number(value)); break;
            case Kind::Bool: record.*bool_ = value.IsTrue(); break;
            case Kind::String: record.*string_ = MasterJsonReader::text(value); break;
            case Kind::Custom: custom_(record, value, context); break;
            }
        }

    private:
        enum class Kind { Int, Text, Float, Bool, String, Custom };

        std::string_view name_;
        Kind kind_;
        union {
            int Record::* int_;
            SharedText Record::* text_;
            float Record::* float_;
            bool Record::* bool_;
            std::string Record::* string_;
            ReadWith custom_;
        };
    };

    MasterRecordReader(std::initializer_list<Field> fields) : fields_(fields), names_(namesOf(fields)) {}

    // Fills the fields of the record that the object holds; the others keep their values.
    void read(const rapidjson::Value& object, Record& record, const Context& context = Context()) const {
        names_.forEachField(object, [&](int field, const rapidjson::Value& value) {
            fields_[static_cast<std::size_t>(field)].read(record, value, context);
        });
    }

    // A record of default values with the fields the object holds.
    Record read(const rapidjson::Value& object, const Context& context = Context()) const {
        Record record;
        read(object, record, context);
        return record;
    }

private:
    static std::vector<std::string_view> namesOf(std::initializer_list<Field> fields) {
        std::vector<std::string_view> names;
        names.reserve(fields.size());
        for (const Field& field : fields) names.push_back(field.name());
        return names;
    }

    std::vector<Field> fields_;
    JsonFieldSet names_;
};

}  // namespace kiv
