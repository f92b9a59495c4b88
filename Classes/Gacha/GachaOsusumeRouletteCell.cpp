/*
 * Fills one roulette cell with an action. The layout reader binds the label, icon and background
 * by name, and setAction then writes into whichever of them exist, so it has to come after loading
 * to show anything.
 */
#include "Classes/Gacha/GachaOsusumeRouletteCell.h"

#include "Classes/Action.h"
#include "Classes/KivImages.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

// Ranks from 10 up take picture 2, ranks 5 to 9 picture 1, and all below 5 picture 0.
constexpr int kHighRank = 10;
constexpr int kMiddleRank = 5;

}  // namespace

GachaOsusumeRouletteCell* GachaOsusumeRouletteCell::create() { return engine::create<GachaOsusumeRouletteCell>(); }

GachaOsusumeRouletteCell::GachaOsusumeRouletteCell() {
    members_.add("label", label_).add("icon", icon_).add("bgImage", bgImage_);
}

bool GachaOsusumeRouletteCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void GachaOsusumeRouletteCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

std::string GachaOsusumeRouletteCell::backgroundFor(int rank) {
    if (rank >= kHighRank) return "GachaCCB/images/osusume_roulette_cell2.png";
    if (rank < kMiddleRank) return "GachaCCB/images/osusume_roulette_cell0.png";
    return "GachaCCB/images/osusume_roulette_cell1.png";
}

void GachaOsusumeRouletteCell::setAction(const kiv::Action& action) {
    if (label_ != nullptr) label_->setString(action.name.str());
    if (icon_ != nullptr) {
        engine::SpriteFrame* frame = kiv::getActionIconSpriteFrame(action.icon);
        if (frame != nullptr) icon_->setSpriteFrame(frame);
        // Set both ways, so that a cell given a second action neither keeps the first one's icon
        // nor stays hidden.
        icon_->setVisible(frame != nullptr);
    }
    if (bgImage_ != nullptr) {
        if (engine::SpriteFrame* frame = kiv::createSpriteFrame(backgroundFor(action.rank))) bgImage_->setSpriteFrame(frame);
    }
}
