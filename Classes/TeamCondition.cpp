/*
 * Builds the paired value and text lists for guild conditions and looks entries up in them. Each
 * pair is matched by position alone, so an entry added, removed or moved in one list needs the
 * same change in the other. indexOfValue turns a value into a position, and textOfValue reads the
 * text found there.
 */
#include "Classes/TeamCondition.h"

#include <initializer_list>

#include "engine/base/Array.h"
#include "engine/base/Number.h"
#include "engine/base/String.h"

namespace {

// Each int is wrapped in a Number because the array holds engine objects. A caller that keeps the
// array beyond the current frame must retain it.
engine::Array* numbers(std::initializer_list<int> values) {
    engine::Array* array = engine::Array::create();
    for (const int value : values) array->add(engine::Number::create(value));
    return array;
}

engine::Array* texts(std::initializer_list<const char*> values) {
    engine::Array* array = engine::Array::create();
    for (const char* value : values) array->add(engine::String::create(value));
    return array;
}

}  // namespace

engine::Array* TeamCondition::getAcceptPolicyParamArray() { return numbers({1, 2}); }

engine::Array* TeamCondition::getAcceptPolicyTexts() { return texts({"自動承認", "手動承認"}); }

// The codes jump from 2 to 5, so a position cannot be computed from a value: 5 sits at position 2,
// the order by most members.
engine::Array* TeamCondition::getOrderByParamArray() { return numbers({1, 2, 5, 6}); }

engine::Array* TeamCondition::getOrderByTexts() {
    return texts({"新着順", "古い順", "所属人数多い順", "所属人数少ない順"});
}

// These values are the minimum levels themselves, not codes: 30 sits at position 2 and reads
// "30〜".
engine::Array* TeamCondition::getMinLevelParamArray() { return numbers({1, 10, 30, 50, 75, 100}); }

engine::Array* TeamCondition::getMinLevelTexts() {
    return texts({"だれでも", "10〜", "30〜", "50〜", "75〜", "100〜"});
}

// Here and in the atmosphere 2, play time and team size lists, 0 means no preference. Being first,
// it is also what an unknown value falls back to.
engine::Array* TeamCondition::getAtmosphere1ParamArray() { return numbers({0, 1, 2, 3}); }

engine::Array* TeamCondition::getAtmosphere1Texts() { return texts({"指定なし", "がっつり", "そこそこ", "まったり"}); }

engine::Array* TeamCondition::getAtmosphere2ParamArray() { return numbers({0, 1, 2, 3, 4}); }

engine::Array* TeamCondition::getAtmosphere2Texts() {
    return texts({"指定なし", "書き込み多め", "書き込み少なめ", "ヴォール多め", "ヴォール少なめ"});
}

engine::Array* TeamCondition::getPlayTimeParamArray() { return numbers({0, 1, 2, 3, 4}); }

engine::Array* TeamCondition::getPlayTimeTexts() {
    return texts({"指定なし", "朝・昼がにぎやか", "夕方がにぎやか", "夜がにぎやか", "深夜がにぎやか"});
}

// Codes, not head counts: 3 reads as ten members or more.
engine::Array* TeamCondition::getTeamSizeParamArray() { return numbers({0, 1, 2, 3, 4}); }

engine::Array* TeamCondition::getTeamSizeTexts() {
    return texts({"指定なし", "メンバー5人未満", "メンバー5人以上", "メンバー10人以上", "メンバー15人以上"});
}

// Beyond 2 these codes differ from those of getOrderByParamArray: 5 means highest level first
// here, but most members first there.
engine::Array* TeamCondition::getScoutOrderByParamArray() { return numbers({1, 2, 3, 4, 5, 6, 7, 8}); }

engine::Array* TeamCondition::getScoutOrderByTexts() {
    return texts({"新着順", "古い順", "総戦力高い順", "総戦力低い順", "Lv高い順", "Lv低い順", "プレイ日数新しい順",
                  "プレイ日数古い順"});
}

int TeamCondition::indexOfValue(const engine::Array* values, int value) {
    if (values == nullptr) return 0;
    for (std::size_t index = 0; index < values->count(); ++index) {
        if (values->at(index) == nullptr) return 0;
        const engine::Number* number = values->getNumber(index);
        if (number != nullptr && number->intValue() == value) return static_cast<int>(index);
    }
    return 0;
}

std::string TeamCondition::textOfValue(const engine::Array* values, const engine::Array* texts, int value) {
    if (texts == nullptr) return {};
    // A value missing from the list yields the first text, not an empty one: with the minimum
    // level lists, 20 gives "だれでも".
    const engine::String* text = texts->getString(static_cast<std::size_t>(indexOfValue(values, value)));
    return text != nullptr ? text->getString() : std::string();
}
