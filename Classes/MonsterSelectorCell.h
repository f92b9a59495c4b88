#pragma once

#include <string>

#include "engine/ui/Sprite.h"

namespace kiv {
class Kiv;
}  // namespace kiv

// One cell of the unit selector grid: a unit's square face with its status marks. Cells are
// pooled by MonsterSelectorCellCache and rebound to another unit whenever the unit list changes.
// Main thread only.
class MonsterSelectorCell : public engine::Sprite {
public:
    static constexpr int kNoIndex = -999;
    static constexpr const char* kNumberFont = "fonts/numseat_002.fnt";

    static MonsterSelectorCell* create();

    // Not retained: the player's unit list holds the units the cells show.
    void setKivInfo(kiv::Kiv* unit);
    kiv::Kiv* getKiv() const { return kiv; }

    // Back to a plain cell: enabled, no marks, no role or pick number, not selected or highlighted.
    void clearAllStatus();

    bool isEnabled() const { return enabled; }
    void setEnable(bool enable) { enabled = enable; }
    bool isSelected() const { return selected; }
    void setSelected(bool select) { selected = select; }
    bool isHighlighted() const { return highlighted; }
    void setHighlighted(bool highlight) { highlighted = highlight; }
    bool isCostOver() const { return costOver; }
    void setIsCostOver(bool over) { costOver = over; }
    bool isNew() const { return newMark; }
    void setIsNew(bool isNewUnit) { newMark = isNewUnit; }
    bool isInDeck() const { return inDeck; }
    void setIsInDeck(bool deck) { inDeck = deck; }
    int getRoleIndex() const { return roleIndex; }
    void setRoleIndex(int role) { roleIndex = role; }
    int getSelectIndex() const { return selectIndex; }
    void setSelectIndex(int pick) { selectIndex = pick; }
    int getActionExp() const { return actionExp; }
    void setActionExp(int experience) { actionExp = experience; }
    const std::string& getNumberFont() const { return numberFont; }

private:
    kiv::Kiv* kiv = nullptr;
    int roleIndex = -1;
    int selectIndex = kNoIndex;
    std::string numberFont = kNumberFont;
    bool enabled = false;
    bool selected = false;
    bool highlighted = false;
    bool costOver = false;
    bool newMark = false;
    bool inDeck = false;
    int actionExp = 0;
};
