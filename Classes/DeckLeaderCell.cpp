/*
 * Adds two leader skill labels to the member cell. Each override handles its own part and leaves
 * the face, level and cost to DeckMemberCell.
 */
#include "Classes/DeckLeaderCell.h"

#include "Classes/Kiv.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/ui/Label.h"

void DeckLeaderCell::bindLeaderSkillLabels(engine::Label* nameLabel, engine::Label* descriptionLabel) {
    leaderSkillNameLabel_ = nameLabel;
    leaderSkillDescriptionLabel_ = descriptionLabel;
}

// Tries the two skill parts first, then the base cell's. From "leaderSkillLabel" DeckCells passes
// "SkillLabel" here.
bool DeckLeaderCell::assignPart(const std::string& part, engine::Node* node) {
    if (part == "SkillLabel") return KIV_BIND_MEMBER_OF_KIND(leaderSkillNameLabel_, node, part.c_str());
    if (part == "SkillContentLabel") return KIV_BIND_MEMBER_OF_KIND(leaderSkillDescriptionLabel_, node, part.c_str());
    return DeckMemberCell::assignPart(part, node);
}

void DeckLeaderCell::checkParts(const std::string& prefix, const char* source, const char* function,
                                int line) const {
    DeckMemberCell::checkParts(prefix, source, function, line);
    kiv::checkLayoutMember(leaderSkillNameLabel_, (prefix + "SkillLabel").c_str(), source, function, line);
    kiv::checkLayoutMember(leaderSkillDescriptionLabel_, (prefix + "SkillContentLabel").c_str(), source, function, line);
}

// The base call comes before the null check and ignores null itself, so an empty leader slot keeps
// its skill texts too.
void DeckLeaderCell::setKiv(const kiv::Kiv* unit) {
    DeckMemberCell::setKiv(unit);
    if (unit == nullptr) return;
    if (leaderSkillNameLabel_ != nullptr) leaderSkillNameLabel_->setString(unit->getLeaderSkillNameOrNothing());
    if (leaderSkillDescriptionLabel_ != nullptr) {
        leaderSkillDescriptionLabel_->setString(unit->getLeaderSkill().description);
    }
}
