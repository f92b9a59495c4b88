#pragma once

#include <string>
#include <string_view>

#include "engine/base/Color.h"

namespace engine {
class Sprite;
class SpriteFrame;
}  // namespace engine

// The element, type and size of a unit kind, with their texts, colours and icons.
namespace kiv {

enum class Element : int { none = 0, fire = 1, water = 2, plant = 3, light = 4, dark = 5 };

// evolution and powerUp are material kinds; skillUp raises the skill of a unit of its element.
enum class Type : int { attack = 0, balance = 1, reduce = 2, heal = 3, evolution = 4, powerUp = 5, skillUp = 6 };

enum class MonsterSize : int { S = 0, M = 1, L = 2 };

// Unknown words give attack, none and M.
Type typeFromString(std::string_view text);
Element elementFromString(std::string_view text);
MonsterSize sizeFromString(std::string_view text);

// "fire" .. "dark"; "" for none and unknown values.
std::string stringFromElement(Element element);
// The one-character element text; "無" for none and unknown values.
std::string textFromElement(Element element);
engine::Color3B colorFromElement(Element element);

// Element none shares the fire icon.
std::string getElementIconFileName(Element element);
engine::Sprite* getElementIcon(Element element);
engine::SpriteFrame* getElementIconSpriteFrame(Element element);

engine::Sprite* getTypeIcon(Type type);

// Home and battle share the shadow files; an unknown size takes the small shadow.
std::string getHomeShadowFileName(MonsterSize size);
std::string getBattleShadowFileName(MonsterSize size);
engine::SpriteFrame* getHomeShadowSpriteFrame(MonsterSize size);
engine::SpriteFrame* getBattleShadowSpriteFrame(MonsterSize size);

}  // namespace kiv
