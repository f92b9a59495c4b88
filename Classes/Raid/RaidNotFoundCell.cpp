/*
 * Builds the explore row from its layout and then gives it the row index and callback, which a
 * cell from the plain create() lacks. The layout's button selector resolves to
 * onExploreButtonPushed, which plays a sound and hands the index to the callback.
 */
#include "Classes/Raid/RaidNotFoundCell.h"

#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"

RaidNotFoundCell* RaidNotFoundCell::create() { return engine::create<RaidNotFoundCell>(); }

RaidNotFoundCell* RaidNotFoundCell::create(int index, Callback exploreCallback) {
    auto* cell = dynamic_cast<RaidNotFoundCell*>(kiv::createNodeFromCCB(LayoutNames::RaidNotFoundCell));
    if (cell == nullptr) return nullptr;
    cell->index_ = index;
    cell->exploreCallback_ = std::move(exploreCallback);
    return cell;
}

std::function<void(engine::Ref*, engine::Control::EventType)> RaidNotFoundCell::onResolveControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    return kiv::controlHandler<RaidNotFoundCell>(this, name,
                                                 {{"onExploreButtonPushed", &RaidNotFoundCell::onExploreButtonPushed}});
}

void RaidNotFoundCell::onExploreButtonPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Calling an empty std::function throws, and the callback stays empty until the second
    // create() has set it.
    if (exploreCallback_) exploreCallback_(index_);
}
