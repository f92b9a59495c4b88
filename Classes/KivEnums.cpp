/*
 * Turns words into element, type and size values, and turns such values into display texts,
 * colours and picture files. An enumerator's number is its index into the tables here, so each
 * table must keep the order of its enum. Parsing never fails: a word that matches nothing falls
 * through to a default value. The icon and shadow functions settle a file name first and then hand
 * it to the sprite helpers.
 */
#include "Classes/KivEnums.h"

#include <array>
#include <string_view>

#include "Classes/KivUtils.h"

namespace kiv {

namespace {

// Indexed by the enum's number: fire is 1, so slot 1 holds "fire". Slot 0 only keeps the others in
// step and is never compared or returned.
constexpr std::array<std::string_view, 6> kElementWords = {"", "fire", "water", "plant", "light", "dark"};

int indexOfElement(Element element) { return static_cast<int>(element); }

// An Element made by a cast can hold a number outside the enumerators, so both ends are checked
// before it indexes a table.
bool isNamedElement(Element element) {
    const int index = indexOfElement(element);
    return index >= 1 && index <= 5;
}

}  // namespace

Type typeFromString(std::string_view text) {
    static const std::array<std::pair<std::string_view, Type>, 6> kTypes = {{
        {"balance", Type::balance},
        {"reduce", Type::reduce},
        {"heal", Type::heal},
        {"evolution", Type::evolution},
        {"powerUp", Type::powerUp},
        {"skillUp", Type::skillUp},
    }};
    for (const auto& [word, type] : kTypes) {
        if (text == word) return type;
    }
    // The word "attack" has no row above and gets its value here too. The comparison is
    // case-sensitive, so "powerup" also ends as attack.
    return Type::attack;
}

Element elementFromString(std::string_view text) {
    for (int index = 1; index <= 5; ++index) {
        if (text == kElementWords[index]) return static_cast<Element>(index);
    }
    return Element::none;
}

MonsterSize sizeFromString(std::string_view text) {
    if (text == "S") return MonsterSize::S;
    if (text == "L") return MonsterSize::L;
    // "M" has no test of its own; it takes the same way out as an unknown word.
    return MonsterSize::M;
}

std::string stringFromElement(Element element) {
    return isNamedElement(element) ? std::string(kElementWords[indexOfElement(element)]) : std::string();
}

std::string textFromElement(Element element) {
    static const std::array<const char*, 6> kTexts = {"無", "火", "水", "草", "光", "闇"};
    return isNamedElement(element) ? kTexts[indexOfElement(element)] : kTexts[0];
}

engine::Color3B colorFromElement(Element element) {
    switch (element) {
    case Element::fire: return engine::Color3B(255, 0, 0);
    case Element::water: return engine::Color3B(0, 170, 255);
    case Element::plant: return engine::Color3B(60, 179, 0);
    case Element::light: return engine::Color3B(255, 204, 0);
    case Element::dark: return engine::Color3B(170, 0, 255);
    default: return engine::Color3B(0, 0, 0);
    }
}

std::string getElementIconFileName(Element element) {
    // This test has to come first, because isNamedElement() rejects none as well.
    if (element == Element::none) return "icons/element_fire.png";
    if (!isNamedElement(element)) return "";
    return "icons/element_" + stringFromElement(element) + ".png";
}

engine::Sprite* getElementIcon(Element element) { return createSprite(getElementIconFileName(element)); }

engine::SpriteFrame* getElementIconSpriteFrame(Element element) {
    return createSpriteFrame(getElementIconFileName(element));
}

engine::Sprite* getTypeIcon(Type type) {
    static const std::array<const char*, 7> kFiles = {
        "icons/type_attack.png",    "icons/type_balance.png", "icons/type_reduce.png",  "icons/type_heal.png",
        "icons/type_evolution.png", "icons/type_powerup.png", "icons/type_skillup.png",
    };
    const int index = static_cast<int>(type);
    return createSprite(index >= 0 && index < 7 ? kFiles[index] : "");
}

std::string getHomeShadowFileName(MonsterSize size) {
    // S has no case of its own and is served by the default.
    switch (size) {
    case MonsterSize::M: return "images/home_shadow_m.png";
    case MonsterSize::L: return "images/home_shadow_l.png";
    default: return "images/home_shadow_s.png";
    }
}

std::string getBattleShadowFileName(MonsterSize size) { return getHomeShadowFileName(size); }

engine::SpriteFrame* getHomeShadowSpriteFrame(MonsterSize size) {
    return createSpriteFrame(getHomeShadowFileName(size));
}

engine::SpriteFrame* getBattleShadowSpriteFrame(MonsterSize size) {
    return createSpriteFrame(getBattleShadowFileName(size));
}

}  // namespace kiv
