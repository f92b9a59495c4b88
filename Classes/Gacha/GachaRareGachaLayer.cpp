/*
 * Runs a single draw paid for with rare stones. Once the layout is loaded, updateLabel compares
 * the stones with the price and looks at the unit box to decide which texts and buttons show. A
 * push on play passes through the outro to doGacha and the request; requestCompleted then posts to
 * the chat and moves on to the animation. A failed request, a bad status or a draw without units
 * ends in the error popup instead, and its button loads the layout again. The drawn units stay in
 * request_, where the later steps read them.
 */
#include "Classes/Gacha/GachaRareGachaLayer.h"


#include "Classes/API/RareGacha.h"
#include "Classes/ChatManager.h"
#include "Classes/DataManager.h"
#include "Classes/Gacha/GachaAnimation.h"
#include "Classes/Gacha/GachaScreenSetup.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Player.h"
#include "Classes/QVLogger.h"
#include "Classes/SelectorBinding.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "レアガチャ";
constexpr const char* kShortText = "レアストーンが足りません。";
const engine::Color3B kWarningColour(255, 0, 0);


}  // namespace

GachaRareGachaLayer* GachaRareGachaLayer::create() { return engine::create<GachaRareGachaLayer>(); }

GachaRareGachaLayer::GachaRareGachaLayer() {
    members_.add("mainMenu", mainMenu_)
        .add("titleHeader", titleHeader)
        .add("oncePlayJewelLabel", oncePlayJewelLabel_)
        .add("currentJewelLabel", currentJewelLabel_)
        .add("chanceEntityLabel", chanceEntityLabel_)
        .add("playButton", playButton_)
        .add("expandButton", expandButton_);
    request_ = new HomeApi::RareGacha(this);
}

GachaRareGachaLayer::~GachaRareGachaLayer() {
    // The request can outlive this screen if something else still holds it, so it must lose its
    // way back here first.
    request_->setDelegate(nullptr);
    request_->release();
}

std::string GachaRareGachaLayer::getPageTitle() { return kPageTitle; }

const char* GachaRareGachaLayer::ownLayout() const { return LayoutNames::GachaRareGachaLayer; }

bool GachaRareGachaLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> GachaRareGachaLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    // Another owner gets an empty handler; the base class is not asked.
    if (target != this) return {};
    return kiv::controlHandler<GachaRareGachaLayer>(this, name, {
        {"onPlay", &GachaRareGachaLayer::onPlayPushed},
        {"onExpand", &GachaRareGachaLayer::onExpandPushed},
    });
}

void GachaRareGachaLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    GachaScreenSetup::setUpDrawScreen(mainMenu_, this, titleHeader, getPageTitle(), this,
                                      callfunc_selector(GachaRareGachaLayer::onBackPushed));
    // Has to wait until now, because the labels and buttons are null until the layout has been
    // read.
    updateLabel();
}

void GachaRareGachaLayer::updateLabel() {
    const int stones = DataManager::sharedDataManager()->getPlayer()->getVirtualCurrency();
    const int required = getRequiredVcQuantity();
    if (oncePlayJewelLabel_ != nullptr) oncePlayJewelLabel_->setString(std::to_string(required));
    if (currentJewelLabel_ != nullptr) currentJewelLabel_->setString(std::to_string(stones));
    // Whole draws only, by integer division: 12 stones at a price of 5 give 2. The price divides
    // here, so it must not be zero.
    if (chanceEntityLabel_ != nullptr) chanceEntityLabel_->setString(GachaScreenSetup::chanceText(stones / required));
    const bool shortOfStones = stones < required;
    // With enough stones and room in the box, the count above stands and the buttons stay as the
    // layout has them.
    if (!shortOfStones && !DataManager::sharedDataManager()->isKivBoxFull()) return;
    if (chanceEntityLabel_ != nullptr) {
        // Too few stones outranks a full box: with 3 stones, a price of 5 and a full box, the text
        // speaks of stones and neither button shows.
        chanceEntityLabel_->setString(shortOfStones ? kShortText : GachaScreenSetup::kBoxFullText);
        chanceEntityLabel_->setColor(kWarningColour);
    }
    if (playButton_ != nullptr) playButton_->setVisible(false);
    // Reached with enough stones only when the box is full, so expanding is offered just where it
    // would clear the way to a draw.
    if (expandButton_ != nullptr) expandButton_->setVisible(!shortOfStones);
}

void GachaRareGachaLayer::onPlayPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Asked again at the push, since the stones may have changed after the labels were filled.
    if (DataManager::sharedDataManager()->getPlayer()->getVirtualCurrency() < getRequiredVcQuantity()) return;
    // Keeps the bottom menu from leading away while the outro and the draw are under way.
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    // The request goes out from the outro's callback, not at the push itself.
    animationWithCallback([this] { doGacha(); }, kOutroTimeline);
}

void GachaRareGachaLayer::onExpandPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    // Without a full box the push makes its sound and leads nowhere.
    if (!DataManager::sharedDataManager()->isKivBoxFull()) return;
    animationWithCallback([] { kiv::transitionTo(LayoutNames::ShopMenuLayer); }, kOutroTimeline);
}

void GachaRareGachaLayer::onBackPushed() {
    animationWithCallback([] { kiv::transitionTo(LayoutNames::GachaMenuLayer); }, kOutroTimeline);
}

void GachaRareGachaLayer::doGacha() {
    addActivityIndicator(true, false);
    request_->sendDrawOneRequest();
}

std::vector<int> GachaRareGachaLayer::idsToPost() const {
    // Keeps the first element below from being read out of an empty result.
    if (request_->resultKivs.empty()) return {};
    // Only the first unit is put forward, and chatWorthyIds decides whether its id is posted.
    return GachaScreenSetup::chatWorthyIds({request_->resultKivs[0]});
}

void GachaRareGachaLayer::requestCompleted(HomeApiAccessor* accessor, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d status:%d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    // Status 1 alone counts as a finished draw; any other leaves the results unread and shows the
    // popup.
    if (status != 1) {
        addConnectionErrorPopupAsChild(this, accessor);
        return;
    }
    // Posted before the animation is made, so the chat hears of the draw without waiting for the
    // player to watch it.
    for (int id : idsToPost()) ChatManager::getInstance()->postGachaActivity(id);
    // The best unit decides for the whole draw: a highest rarity of 4 gives kRare, while 5 or more
    // gives kSuperRare.
    const int kind = GachaAnimation::maxRarityForKivs(request_->resultKivs) < 5 ? GachaAnimation::kRare
                                                                               : GachaAnimation::kSuperRare;
    showDrawn(kind);
}

void GachaRareGachaLayer::showDrawn(int kind) {
    GachaAnimation* animation = GachaAnimation::create(kind, request_->resultKivs);
    if (animation == nullptr) {
        // A draw that answered without units: nothing to animate, so the screen says so.
        addConnectionErrorPopupAsChild(this, request_);
        return;
    }
    // Set before the transition, so that the animation knows which layout to go back to.
    animation->setReturnPoint(ownLayout());
    kiv::transitionTo(animation);
}

void GachaRareGachaLayer::requestFailed(HomeApiAccessor* accessor, int) {
    removeActivityIndicator(true);
    addConnectionErrorPopupAsChild(this, accessor);
}

// Whichever button was pushed, the layout is loaded afresh, so the stones and the box are looked
// at again before another draw.
void GachaRareGachaLayer::onPopupButtonPushed(PopupLayer*, int) { kiv::transitionTo(ownLayout()); }
