#pragma once

#include "Classes/DeckMemberCell.h"

// The leader slot of a deck: a member cell that also shows the leader skill's name and text.
class DeckLeaderCell : public DeckMemberCell {
public:
    void bindLeaderSkillLabels(engine::Label* nameLabel, engine::Label* descriptionLabel);
    // Also "SkillLabel" and "SkillContentLabel".
    bool assignPart(const std::string& part, engine::Node* node) override;
    void checkParts(const std::string& prefix, const char* source, const char* function, int line) const override;
    void setKiv(const kiv::Kiv* unit) override;

private:
    engine::Label* leaderSkillNameLabel_ = nullptr;
    engine::Label* leaderSkillDescriptionLabel_ = nullptr;
};
