/*
 * Shows one unit through three nodes bound by assignPart or bindNodes. Unbound nodes are skipped,
 * so a cell works with part of its layout missing.
 */
#include "Classes/DeckMemberCell.h"

#include <string>

#include "Classes/Kiv.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

void DeckMemberCell::bindNodes(engine::Sprite* faceIcon, engine::Label* levelLabel, engine::Label* costLabel) {
    faceIcon_ = faceIcon;
    levelLabel_ = levelLabel;
    costLabel_ = costLabel;
}

// Takes the name without its slot prefix; false means the part belongs to no node of this cell.
bool DeckMemberCell::assignPart(const std::string& part, engine::Node* node) {
    if (part == "FaceIcon") return KIV_BIND_MEMBER_OF_KIND(faceIcon_, node, part.c_str());
    if (part == "LvLabel") return KIV_BIND_MEMBER_OF_KIND(levelLabel_, node, part.c_str());
    if (part == "CostLabel") return KIV_BIND_MEMBER_OF_KIND(costLabel_, node, part.c_str());
    return false;
}

// The prefix restores the full layout name for the report: "member1" and "LvLabel" give
// "member1LvLabel".
void DeckMemberCell::checkParts(const std::string& prefix, const char* source, const char* function,
                                int line) const {
    kiv::checkLayoutMember(faceIcon_, (prefix + "FaceIcon").c_str(), source, function, line);
    kiv::checkLayoutMember(levelLabel_, (prefix + "LvLabel").c_str(), source, function, line);
    kiv::checkLayoutMember(costLabel_, (prefix + "CostLabel").c_str(), source, function, line);
}

// When no icon frame can be created, the face keeps its previous picture while level and cost
// still change.
void DeckMemberCell::setKiv(const kiv::Kiv* unit) {
    if (unit == nullptr) return;
    if (faceIcon_ != nullptr) {
        if (engine::SpriteFrame* frame = unit->createSquareIconSpriteFrame()) faceIcon_->setSpriteFrame(frame);
    }
    if (levelLabel_ != nullptr) levelLabel_->setString(unit->getLvStringMixed());
    if (costLabel_ != nullptr) costLabel_->setString(std::to_string(unit->getCost()));
}
