/*
 * Runs one grid cell from layout load to display. The layout reader hands over named child nodes
 * through onAssignMember, onNodeLoaded hides and stacks them, then setKivInfo binds a unit and the
 * setters switch marks on and off. The setters keep their state even when the node for it is
 * missing, so the getters stay right with an incomplete layout. The leader mark, number labels and
 * highlight are made on first need and afterwards hidden rather than removed, because a cell is
 * bound again many times.
 */
#include "Classes/UnitMenu/MonsterSelectorCell.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>

#include "Classes/Kiv.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeIn.h"
#include "engine/actions/FadeOut.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/Sequence.h"
#include "engine/actions/Show.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

namespace {

constexpr const char* kLeaderMarkFrame = "MonsterCCB/images/monsterDeck_leader.png";
constexpr const char* kHighlightImage = "images/monsterDeckCellHighlighted.png";
const engine::Color3B kDisabledColour(102, 102, 102);

// The highlight goes one below kLvLabelZ (4), under the text and marks; the number labels, leader
// mark and overlay go one above kSkillUpZ (10), over them. kKeepZ is no real order: onNodeLoaded
// leaves such a node where the layout put it.
enum MarkZOrder { kKeepZ = -1, kLvLabelZ = 5, kInDeckZ = 6, kActionExpZ = 7, kCostOverZ = 7, kIsNewZ = 8, kSkillUpZ = 9 };

// The slow blink of the in-deck and cost-over marks and the quick one of the new and skill-up marks.
struct Blink {
    float fadeIn;
    float lit;
    float fadeOut;
    float dark;
};
// A slow round lasts 1 + 1 + 1 + 0.5 = 3.5 seconds, a quick one 0.5 + 0.2 + 0.5 = 1.2, as its dark
// time of 0 adds no step.
constexpr Blink kSlowBlink{1.0f, 1.0f, 1.0f, 0.5f};
constexpr Blink kQuickBlink{0.5f, 0.2f, 0.5f, 0.0f};

// The setters call this before they blink a mark again; without it a second call would run two
// endless blinks on one node.
void stopMark(engine::Node* mark) {
    if (mark != nullptr) mark->stopAllActions();
}

void showMark(engine::Node* mark, bool visible) {
    if (mark != nullptr) mark->setVisible(visible);
}

// Repeats the blink on the mark until its actions are stopped; with `show`, each round first
// makes the mark visible.
void blink(engine::Node* mark, const Blink& timing, bool show) {
    if (mark == nullptr) return;
    std::vector<engine::FiniteTimeAction*> steps;
    // Needed by setSkillLvUpRate, which hides both its marks before it starts one; the other
    // setters make the mark visible themselves.
    if (show) steps.push_back(engine::Show::create());
    steps.push_back(engine::FadeIn::create(timing.fadeIn));
    steps.push_back(engine::DelayTime::create(timing.lit));
    steps.push_back(engine::FadeOut::create(timing.fadeOut));
    if (timing.dark > 0) steps.push_back(engine::DelayTime::create(timing.dark));
    mark->runAction(engine::RepeatForever::create(engine::Sequence::createWithVector(steps)));
}

// The value of a sort order as the cell shows it, built on the stack.
class SortText {
public:
    void append(std::string_view text) {
        // Text that does not fit in what is left of the 24 bytes is cut off rather than written
        // past the end.
        const std::size_t count = std::min(text.size(), sizeof text_ - length_);
        std::copy_n(text.data(), count, text_ + length_);
        length_ += count;
    }
    void append(int value) {
        // to_chars writes no terminator, so view() relies on length_ alone. A number that does not
        // fit leaves the length as it was. "Lv." and the longest int take 3 + 11 = 14 bytes.
        const auto [end, error] = std::to_chars(text_ + length_, text_ + sizeof text_, value);
        if (error == std::errc()) length_ = static_cast<std::size_t>(end - text_);
    }
    std::string_view view() const { return {text_, length_}; }
    bool empty() const { return length_ == 0; }

private:
    char text_[24];
    std::size_t length_ = 0;
};

// Puts one int into the pattern, so "+%d" with 250 gives "+250"; snprintf keeps the text within 31
// characters.
std::string number(const char* pattern, int value) {
    char text[32];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

}  // namespace

MonsterSelectorCell* MonsterSelectorCell::create() { return engine::create<MonsterSelectorCell>(); }

// The qualified call reads the base class's keys, since the override here would only hand back
// unitKeys_ itself.
MonsterSelectorCell::MonsterSelectorCell() : unitKeys_(MonsterSortableCell::getSortKeys()) {}

// The unit is stored before its keys are read, so that they belong to the new unit and not to the
// one bound before.
void MonsterSelectorCell::setKivInfo(kiv::Kiv* unit) {
    kiv_ = unit;
    // A unit never changes once made, so its keys are read once here.
    unitKeys_ = MonsterSortableCell::getSortKeys();
    if (unit != nullptr) {
        if (engine::SpriteFrame* face = unit->createSquareIconSpriteFrame()) setSpriteFrame(face);
        if (lvLabel_ != nullptr) lvLabel_->setString(unit->getLvStringMixed());
        return;
    }
    // displaySortData leaves a cell without a unit alone, so the text of the former unit has to be
    // wiped here.
    if (lvLabel_ != nullptr) lvLabel_->setString("");
    if (engine::SpriteFrame* empty = kiv::createSpriteFrame(kEmptyFace)) setSpriteFrame(empty);
    setOpacity(kEmptyOpacity);
}

MonsterSortableCell::SortKeys MonsterSelectorCell::getSortKeys() const {
    SortKeys keys = unitKeys_;
    // The default order follows the cell's tag, which the grid sets after the unit is bound, so
    // this one key is read afresh.
    keys.defaultOrder = getDefaultOrder();
    return keys;
}

// Builds the text for the order all cells currently share and touches the label only where
// something differs. Level 12 gives "Lv.12", a unit at its highest level "MAX".
void MonsterSelectorCell::displaySortData() {
    if (kiv_ == nullptr || lvLabel_ == nullptr) return;
    SortText value;
    switch (normalizedOrder(getCurrentOrder())) {
        case kOrderLevel:
            if (kiv_->isMaxLv()) {
                value.append("MAX");
            } else {
                value.append("Lv.");
                value.append(kiv_->lv);
            }
            break;
        case kOrderCost: value.append(kiv_->getCost()); break;
        case kOrderHP: value.append(kiv_->hp); break;
        case kOrderAttack: value.append(kiv_->attack); break;
        case kOrderIntelligence: value.append(kiv_->intelligence); break;
        // An order with no number of its own leaves the value empty: the label is hidden here and
        // its old text cleared below.
        default: lvLabel_->setVisible(false); break;
    }
    // Most cells keep their text between two orders; a changed one fits the string's own buffer.
    if (std::string_view(lvLabel_->getString()) != value.view()) lvLabel_->setString(std::string(value.view()));
    // Brings back a label that an earlier order without a value, or onNodeLoaded, had hidden.
    if (!value.empty()) lvLabel_->setVisible(true);
}

void MonsterSelectorCell::tint(const engine::Color3B& colour) {
    setColor(colour);
    if (lvLabel_ != nullptr) lvLabel_->setColor(colour);
}

// Disabling darkens the cell and leaves an overlay in place. The tint replaces the grey that
// setRoleIndex or setSelectIndex gave the cell, so whichever is called last decides the colour.
void MonsterSelectorCell::setEnable(bool enable) {
    enabled = enable;
    if (enable && overlay_ != nullptr) {
        overlay_->removeFromParent();
        overlay_ = nullptr;
    }
    tint(enable ? engine::Color3B::WHITE : kDisabledColour);
}

// The former overlay leaves first, so a cell has at most one. Null just takes it off.
void MonsterSelectorCell::attachOverlay(engine::Node* overlay) {
    if (overlay_ != nullptr) overlay_->removeFromParent();
    overlay_ = overlay;
    if (overlay != nullptr) addChild(overlay, kSkillUpZ + 1);
}

void MonsterSelectorCell::setHighlighted(bool highlight) {
    highlighted = highlight;
    // The picture is made on the first true only, so cells that are not highlighted cost no
    // sprite. If the image is missing the flag still stands.
    if (highlight && highlight_ == nullptr) {
        highlight_ = engine::Sprite::create(kHighlightImage);
        if (highlight_ == nullptr) return;
        highlight_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(highlight_, kLvLabelZ - 1);
    }
    showMark(highlight_, highlight);
}

// Takes the pointer by reference so that the role and the pick label share this code: the first
// call makes the label and stores it in the member, later calls only show it again.
engine::Label* MonsterSelectorCell::numberLabel(engine::Label*& label) {
    if (label == nullptr) {
        label = engine::Label::createWithBitmapFont(numberFont, "");
        if (label == nullptr) return nullptr;
        label->setPosition(getContentSize().width / 2, getContentSize().height / 2);
        addChild(label, kSkillUpZ + 1);
    }
    label->setVisible(true);
    return label;
}

void MonsterSelectorCell::clearAllLabels() {
    showMark(leaderMark_, false);
    showMark(roleLabel_, false);
    showMark(pickLabel_, false);
}

// The leader mark, role number and pick number share the middle of the cell, so all are hidden
// before one is shown. Role 0 shows the leader mark, role 3 the text "3"; a role outside 0 to 5
// only greys the cell.
void MonsterSelectorCell::setRoleIndex(int role) {
    clearAllLabels();
    roleIndex = role;
    if (role == kNoIndex) {
        setColor(engine::Color3B::WHITE);
        return;
    }
    setColor(engine::Color3B::GRAY);
    if (role == 0) {
        if (leaderMark_ == nullptr) {
            leaderMark_ = kiv::createSprite(kLeaderMarkFrame);
            if (leaderMark_ == nullptr) return;
            leaderMark_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
            addChild(leaderMark_, kSkillUpZ + 1);
        }
        leaderMark_->setVisible(true);
    } else if (role >= 1 && role <= 5) {
        if (engine::Label* label = numberLabel(roleLabel_)) label->setString(number("%d", role));
    }
}

void MonsterSelectorCell::setSelectIndex(int pick) {
    clearAllLabels();
    selectIndex = pick;
    if (pick == kNoIndex) {
        setColor(engine::Color3B::WHITE);
        return;
    }
    if (engine::Label* label = numberLabel(pickLabel_)) label->setString(number("%d", pick));
    setColor(engine::Color3B::GRAY);
}

void MonsterSelectorCell::setIsCostOver(bool over) {
    costOver = over;
    showMark(costOver_, over);
    stopMark(costOver_);
    if (over) blink(costOver_, kSlowBlink, false);
}

void MonsterSelectorCell::setIsNew(bool isNewUnit) {
    newMark = isNewUnit;
    showMark(isNew_, isNewUnit);
    stopMark(isNew_);
    if (isNewUnit) blink(isNew_, kQuickBlink, false);
}

// Hides the role and pick labels too, but leaves roleIndex and selectIndex as they are. Only
// turning the mark on takes the new mark away; turning it off does not bring it back.
void MonsterSelectorCell::setIsInDeck(bool deck) {
    clearAllLabels();
    inDeck = deck;
    showMark(inDeck_, deck);
    stopMark(inDeck_);
    if (!deck) return;
    setIsNew(false);
    blink(inDeck_, kSlowBlink, false);
}

void MonsterSelectorCell::setSkillLvUpRate(int rate) {
    skillLvUpRate = rate;
    // Both marks are reset first because a new rate may move the cell from one to the other: 99
    // blinks the weak mark, 100 the strong one, 0 or less none.
    for (engine::Sprite* mark : {skillUpWeak_, skillUpStrong_}) {
        stopMark(mark);
        showMark(mark, false);
    }
    if (rate <= 0) return;
    blink(rate < kStrongSkillUpRate ? skillUpWeak_ : skillUpStrong_, kQuickBlink, true);
}

// The flash and the number appear together, from 1 upwards. Hiding them leaves the old text, which
// is rewritten before it shows again.
void MonsterSelectorCell::setActionExp(int experience) {
    actionExp = experience;
    const bool shown = experience >= 1;
    showMark(actionExp_, shown);
    showMark(actionLvFlash_, shown);
    if (shown && actionExp_ != nullptr) actionExp_->setString(number("+%d", experience));
}

// Goes through the setters rather than the fields, so blinks stop, the overlay comes off and the
// colour returns to white. The bound unit, its face and its level text stay.
void MonsterSelectorCell::clearAllStatus() {
    setEnable(true);
    setIsCostOver(false);
    setIsNew(false);
    setIsInDeck(false);
    setRoleIndex(kNoIndex);
    setSelectIndex(kNoIndex);
    setSelected(false);
    setHighlighted(false);
    setSkillLvUpRate(0);
    setActionExp(0);
}

// True only when the name is known and the node has the expected class. A node of another class
// stores null, which the setters take as a missing mark.
bool MonsterSelectorCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "lvLabel") return (lvLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "actionExp") return (actionExp_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    // The two arrays are matched by position, so a new mark has to be added at the same place in
    // both.
    engine::Sprite** const sprites[] = {&inDeck_, &costOver_, &isNew_, &skillUpWeak_, &skillUpStrong_, &actionLvFlash_};
    const char* const names[] = {"inDeck", "costOver", "isNew", "skillUpWeak", "skillUpStrong", "actionLvFlash"};
    for (std::size_t i = 0; i < std::size(names); ++i) {
        if (memberName == names[i]) return (*sprites[i] = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    }
    return false;
}

void MonsterSelectorCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    struct Mark {
        engine::Node* node;
        const char* name;
        int zOrder;
    };
    const Mark marks[] = {{lvLabel_, "lvLabel", kLvLabelZ},       {inDeck_, "inDeck", kInDeckZ},
                          {actionExp_, "actionExp", kActionExpZ}, {costOver_, "costOver", kCostOverZ},
                          {isNew_, "isNew", kIsNewZ},             {skillUpWeak_, "skillUpWeak", kSkillUpZ},
                          {skillUpStrong_, "skillUpStrong", kSkillUpZ}, {actionLvFlash_, "actionLvFlash", kKeepZ}};
    for (const Mark& mark : marks) {
        KIV_CHECK_LAYOUT_MEMBER_OF(kSource, mark.node, mark.name);
        if (mark.node == nullptr) continue;
        // Every mark starts hidden, whatever the layout says, and shows only once a setter asks
        // for it.
        mark.node->setVisible(false);
        if (mark.zOrder != kKeepZ) mark.node->setLocalZOrder(mark.zOrder);
    }
    // The grid computes the lower left corner of each cell, so the anchor has to be there.
    setAnchorPoint(engine::Vec2(0, 0));
}
