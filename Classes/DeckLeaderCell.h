#pragma once

#include "Classes/DeckMemberCell.h"

// The leader slot of a deck: a member cell that also shows the leader skill's name and text.
class DeckLeaderCell : public DeckMemberCell {
public:
    void bindLeaderSkillLabels(engine::Label* nameLabel, engine::Label* descriptionLabel);
    void setKiv(const kiv::Kiv* unit) override;

private:
    engine::Label* leaderSkillNameLabel_ = nullptr;
    engine::Label* leaderSkillDescriptionLabel_ = nullptr;
};
