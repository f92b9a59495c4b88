#include "Classes/DeckLeaderCell.h"

#include "Classes/Kiv.h"
#include "engine/ui/Label.h"

void DeckLeaderCell::bindLeaderSkillLabels(engine::Label* nameLabel, engine::Label* descriptionLabel) {
    leaderSkillNameLabel_ = nameLabel;
    leaderSkillDescriptionLabel_ = descriptionLabel;
}

void DeckLeaderCell::setKiv(const kiv::Kiv* unit) {
    DeckMemberCell::setKiv(unit);
    if (unit == nullptr) return;
    if (leaderSkillNameLabel_ != nullptr) leaderSkillNameLabel_->setString(unit->getLeaderSkillNameOrNothing());
    if (leaderSkillDescriptionLabel_ != nullptr) {
        leaderSkillDescriptionLabel_->setString(unit->getLeaderSkill().description);
    }
}
