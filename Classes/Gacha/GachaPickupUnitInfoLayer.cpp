/*
 * Shows a series of units one page at a time in a scene of its own. pushPickupUnitInfoLayer reads
 * the layout, hands the ids to the layer and pushes the scene. From then on index_ says which id
 * is on show: the next and previous buttons move it by one, and updateLayer redraws the whole page
 * from it. Back goes through the outro before the scene is popped.
 */
#include "Classes/Gacha/GachaPickupUnitInfoLayer.h"

#include "Classes/ActionLvMasterDataManager.h"
#include "Classes/Kiv.h"
#include "Classes/KivMasterDataManager.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/QVScene.h"
#include "Classes/SoundNames.h"
#include "Classes/UnitMenu/MonsterInfoLayer.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/EventDispatcher.h"
#include "engine/core/TransitionFade.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

// The switch sits on the director's dispatcher, so it silences listeners outside this layer too; a
// path that turns it off and then gives up has to turn it on again.
void setInputEnabled(bool enabled) { engine::Director::getInstance()->getEventDispatcher()->setEnabled(enabled); }

}  // namespace

GachaPickupUnitInfoLayer* GachaPickupUnitInfoLayer::create() { return engine::create<GachaPickupUnitInfoLayer>(); }

GachaPickupUnitInfoLayer* GachaPickupUnitInfoLayer::pushPickupUnitInfoLayer(const std::vector<int>& kivIds) {
    // Off before the layout is read, so that a second tap cannot push the pages twice.
    setInputEnabled(false);
    auto* layer = dynamic_cast<GachaPickupUnitInfoLayer*>(kiv::createNodeFromCCB(LayoutNames::GachaPickupUnitInfoLayer));
    // Each step runs only when the one before it gave something, so an unread layout, an empty
    // list and a failed scene all end in the single null check below.
    QVScene* scene = layer != nullptr && !kivIds.empty() ? QVScene::create() : nullptr;
    engine::Scene* fade = scene != nullptr ? engine::TransitionFade::create(kFadeSeconds, scene) : nullptr;
    if (fade == nullptr) {
        setInputEnabled(true);
        return nullptr;
    }
    // The first page is filled before the push, so the fade already shows a unit.
    layer->setKivSeries(kivIds);
    scene->addChild(layer);
    engine::Director::getInstance()->pushScene(fade);
    return layer;
}

GachaPickupUnitInfoLayer::GachaPickupUnitInfoLayer() {
    members_.add("costLabel", costLabel_)
        .add("nextButton", nextButton_)
        .add("prevButton", prevButton_)
        .add("infoLayer", infoLayer_);
}

bool GachaPickupUnitInfoLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                         engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaPickupUnitInfoLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target == this) {
        if (name == "onPushNext") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onPushNext(sender, event); };
        }
        if (name == "onPushPrev") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onPushPrev(sender, event); };
        }
        if (name == "onPushBack") {
            return [this](engine::Ref* sender, engine::Control::EventType event) { onPushBack(sender, event); };
        }
    }
    return QVLayer::onResolveCCBCCControlSelector(target, name);
}

void GachaPickupUnitInfoLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
}

void GachaPickupUnitInfoLayer::registerBackKeyListener() {
    // Takes the same way out as the back button; the null sender does no harm because onPushBack
    // reads neither argument.
    pushBackKeyListener([this] { onPushBack(nullptr, engine::Control::EventType::TOUCH_UP_INSIDE); });
}

// --- The pages --------------------------------------------------------------------------------

void GachaPickupUnitInfoLayer::setKivSeries(const std::vector<int>& kivIds) {
    kivIds_ = kivIds;
    // A new series starts at its first unit, wherever the old one stood.
    index_ = 0;
    updateLayer();
}

void GachaPickupUnitInfoLayer::updateLayer() {
    // Also covers an empty series, where index 0 is already past the end; the page then stays as
    // it was.
    if (index_ < 0 || index_ >= static_cast<int>(kivIds_.size())) return;
    const int id = kivIds_[static_cast<std::size_t>(index_)];
    const kiv::KivMasterData master = kiv::KivMasterDataManager::recordOf(id);
    // The action level is passed as experience, so the highest level is first turned into the
    // points it takes.
    kiv::Kiv* sample =
        kiv::Kiv::createWithLv(id, master.maxLv, 1, kiv::ActionLvMasterDataManager::xpForLv(master.maxActionLv), 0);
    // Without a sample the cost and the panel keep the unit before, while the buttons below still
    // follow index_.
    if (sample != nullptr) {
        if (costLabel_ != nullptr) costLabel_->setString(std::to_string(sample->getCost()));
        if (infoLayer_ != nullptr) infoLayer_->setSampleKiv(sample);
    }
    if (nextButton_ == nullptr || prevButton_ == nullptr) return;
    // Both start hidden and are shown again by position. With three ids, index 0 shows next alone
    // at x = 100, index 1 shows previous at 0 and next at 100, and index 2 shows previous alone at
    // 100. A single id leaves both hidden.
    nextButton_->setVisible(false);
    prevButton_->setVisible(false);
    const int last = static_cast<int>(kivIds_.size()) - 1;
    if (index_ < last) {
        nextButton_->setVisible(true);
        nextButton_->setPositionX(kLoneButtonX);
    }
    if (index_ >= 1) {
        prevButton_->setVisible(true);
        prevButton_->setPositionX(index_ < last ? kPrevButtonX : kLoneButtonX);
    }
}

void GachaPickupUnitInfoLayer::onPushNext(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // The sound plays even on the last page, but index_ stays within the series.
    if (index_ + 1 >= static_cast<int>(kivIds_.size())) return;
    ++index_;
    updateLayer();
}

void GachaPickupUnitInfoLayer::onPushPrev(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    if (index_ < 1) return;
    --index_;
    updateLayer();
}

void GachaPickupUnitInfoLayer::onPushBack(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // back() is handed over as the outro's callback, as popping here would cut the outro off.
    outroWithCallback(this, callfunc_selector(GachaPickupUnitInfoLayer::back));
}

void GachaPickupUnitInfoLayer::back() { engine::Director::getInstance()->popScene(); }
