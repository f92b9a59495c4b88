#include "Classes/DeckMemberCell.h"

#include <string>

#include "Classes/Kiv.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

void DeckMemberCell::bindNodes(engine::Sprite* faceIcon, engine::Label* levelLabel, engine::Label* costLabel) {
    faceIcon_ = faceIcon;
    levelLabel_ = levelLabel;
    costLabel_ = costLabel;
}

void DeckMemberCell::setKiv(const kiv::Kiv* unit) {
    if (unit == nullptr) return;
    if (faceIcon_ != nullptr) {
        if (engine::SpriteFrame* frame = unit->createSquareIconSpriteFrame()) faceIcon_->setSpriteFrame(frame);
    }
    if (levelLabel_ != nullptr) levelLabel_->setString(unit->getLvStringMixed());
    if (costLabel_ != nullptr) costLabel_->setString(std::to_string(unit->getCost()));
}
