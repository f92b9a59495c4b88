#pragma once

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

class Player;

// What a scout card shows of a player: the face on its button in every state, power, level,
// name, how long ago the player last played (the number beside its unit's image) and the four
// recruiting wishes of the player's scout profile (a value no list holds shows the list's first
// text). Every member may be missing. Main thread only.
class ScoutPlayerCard {
public:
    static constexpr int kConditionCount = 4;
    static constexpr float kLastLoginGap = 5;

    struct Members {
        engine::ControlButton* face = nullptr;
        engine::Label* power = nullptr;
        engine::Label* lv = nullptr;
        engine::Label* name = nullptr;
        engine::Label* lastLogin = nullptr;
        engine::Sprite* lastLoginSprite = nullptr;
        engine::Label* conditions[kConditionCount] = {};
    };

    static void show(const Members& members, const Player& player);

private:
    static void showLastLogin(const Members& members, long lastLogin);
    static void showConditions(const Members& members, const Player& player);
};
