#pragma once

#include <string>

#include "Classes/UnitMenu/MonsterSortableCell.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"

namespace engine {
class Label;
class Sprite;
}  // namespace engine

// One cell of the unit grid: a unit's square face with its marks (in a deck, cost over, new,
// skill-up hints, action experience), its pick number or deck role, and the value of the current
// sort order. Cells are pooled by MonsterSelectorCellCache and rebound to another unit whenever
// the unit list changes. Main thread only.
class MonsterSelectorCell : public MonsterSortableCell,
                            public engine::MemberAssigner,
                            public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/UnitMenu/MonsterSelectorCell";
    static constexpr int kNoIndex = -999;
    static constexpr const char* kNumberFont = "fonts/numseat_002.fnt";
    static constexpr const char* kEmptyFace = "square_fellow_face_empty.png";
    static constexpr int kEmptyOpacity = 160;
    // Rates from this one on show the strong skill-up mark.
    static constexpr int kStrongSkillUpRate = 100;

    static MonsterSelectorCell* create();

    MonsterSelectorCell();

    // Not retained: the player's unit list holds the units the cells show. Null shows an empty
    // place of the box.
    void setKivInfo(kiv::Kiv* unit);
    void displaySortData() override;
    // The unit's keys as read when the unit was bound, with the current tag.
    SortKeys getSortKeys() const override;

    // Back to a plain cell: enabled, no marks, no role or pick number, not selected or highlighted.
    void clearAllStatus();
    void clearAllLabels();

    bool isEnabled() const { return enabled; }
    // Enabling also takes an attached overlay off.
    void setEnable(bool enable);
    bool isSelected() const { return selected; }
    void setSelected(bool select) { selected = select; }
    bool isHighlighted() const { return highlighted; }
    void setHighlighted(bool highlight);
    bool isCostOver() const { return costOver; }
    void setIsCostOver(bool over);
    bool isNew() const { return newMark; }
    void setIsNew(bool isNewUnit);
    bool isInDeck() const { return inDeck; }
    // The in-deck mark replaces the new mark.
    void setIsInDeck(bool deck);
    int getRoleIndex() const { return roleIndex; }
    // 0 the leader mark, 1 to 5 the member number, kNoIndex none.
    void setRoleIndex(int role);
    int getSelectIndex() const { return selectIndex; }
    void setSelectIndex(int pick);
    int getActionExp() const { return actionExp; }
    void setActionExp(int experience);
    int getSkillLvUpRate() const { return skillLvUpRate; }
    void setSkillLvUpRate(int rate);
    const std::string& getNumberFont() const { return numberFont; }
    // The label of the level or the sort value (a layout member), or null.
    const engine::Label* getLvLabel() const { return lvLabel_; }

    // A node the host lays over the cell (as a child) until the cell is enabled again.
    void attachOverlay(engine::Node* overlay);
    engine::Node* getOverlay() const { return overlay_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* numberLabel(engine::Label*& label);
    // A colour for the cell and its value label at once.
    void tint(const engine::Color3B& colour);

    SortKeys unitKeys_{};  // of the bound unit
    engine::Label* lvLabel_ = nullptr;  // members from the layout
    engine::Sprite* inDeck_ = nullptr;
    engine::Sprite* costOver_ = nullptr;
    engine::Sprite* isNew_ = nullptr;
    engine::Sprite* skillUpWeak_ = nullptr;
    engine::Sprite* skillUpStrong_ = nullptr;
    engine::Label* actionExp_ = nullptr;
    engine::Sprite* actionLvFlash_ = nullptr;

    engine::Sprite* leaderMark_ = nullptr;  // children made on first need
    engine::Label* roleLabel_ = nullptr;
    engine::Label* pickLabel_ = nullptr;
    engine::Sprite* highlight_ = nullptr;
    engine::Node* overlay_ = nullptr;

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
    int skillLvUpRate = 0;
};
