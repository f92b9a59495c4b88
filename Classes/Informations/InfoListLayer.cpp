/*
 * Fetches the notices, shows them in a table and leads on to a detail page, the next layout or
 * home. Entering the page sends the request; its answer goes into InfoDataManager, and the table
 * callbacks read rows from that cache by index, so cache and table have to change together. The
 * exits play the outro first and switch scenes in its callback, which takes no arguments, so the
 * chosen row waits in selectedIndex_. The target layout and fade choice are static because moving
 * to a detail page and back replaces the list object.
 */
#include "Classes/Informations/InfoListLayer.h"

#include "Classes/API/Informations.h"
#include "Classes/Informations/Info.h"
#include "Classes/Informations/InfoCellNode.h"
#include "Classes/Informations/InfoDataManager.h"
#include "Classes/Informations/InfoDetailLayer.h"
#include "Classes/Informations/InfoTableView.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/QVLogger.h"
#include "Classes/QVScene.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/core/Director.h"
#include "engine/core/TransitionFade.h"
#include "engine/ui/ControlButton.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Informations/InfoListLayer";
constexpr const char* kPageTitle = "お知らせ";

}  // namespace

std::string InfoListLayer::nextLayerName_;
bool InfoListLayer::useFade_ = false;
bool InfoListLayer::loaded_ = false;
float InfoListLayer::savedOffsetY_ = 0;

InfoListLayer* InfoListLayer::create() { return engine::create<InfoListLayer>(); }

// The request starts with one reference, which the destructor gives back, and reports to this list
// through its delegate.
InfoListLayer::InfoListLayer() : request_(new HomeApi::Informations(this)) {}

InfoListLayer::~InfoListLayer() {
    // Cleared before the release: if something else still holds the request, a late answer must
    // not reach a destroyed list.
    request_->setDelegate(nullptr);
    request_->release();
}

InfoListLayer* InfoListLayer::createInfoListLayer(const std::string& nextLayerName, bool useFade) {
    auto* list = dynamic_cast<InfoListLayer*>(kiv::createNodeFromCCB(LayoutNames::InfoListLayer));
    if (list == nullptr) return nullptr;
    // The statics are written once the layout has loaded, so a failed call leaves the earlier
    // target and fade choice in place.
    nextLayerName_ = nextLayerName;
    useFade_ = useFade;
    return list;
}

void InfoListLayer::resetLoadedFlag() {
    InfoDataManager::deleteInfos();
    savedOffsetY_ = 0;
    loaded_ = false;
}

std::string InfoListLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding -----------------------------------------------------------------------------

bool InfoListLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "titleHeader") return kiv::assignMember(titleHeader, node);
    if (memberName == "closeButton") return kiv::assignMember(closeButton_, node);
    if (memberName == "tableView") return kiv::assignMember(tableView_, node);
    if (memberName == "mainStatusBar") return kiv::assignMember(mainStatusBar_, node);
    return false;
}

std::function<void(engine::Ref*, engine::Control::EventType)> InfoListLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    if (name == "onClosePushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onClosePushed(sender, event); };
    }
    if (name == "onDetailPushed") {
        return [this](engine::Ref* sender, engine::Control::EventType event) { onDetailPushed(sender, event); };
    }
    return {};
}

void InfoListLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, closeButton_, "closeButton");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, tableView_, "tableView");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, mainStatusBar_, "mainStatusBar");
    if (mainMenu_ != nullptr) {
        mainMenu_->setSelectedMenu(MainMenuLayer::Home);
        mainMenu_->setSelectedMenuEnabled(true);
        mainMenu_->setOutroDoer(this);
    }
    if (tableView_ != nullptr) {
        // The table asks this object for its rows from here on; until the first answer it gets
        // whatever the cache holds, which may be no rows at all.
        tableView_->setDelegate(this);
        tableView_->setDataSource(this);
    }
    if (titleHeader != nullptr) titleHeader->setTitle(getPageTitle());
}

// The back key leads home, not to the next layer name that the close button follows.
void InfoListLayer::registerBackKeyListener() { pushBackKeyListener([this] { finishWithOutro(); }); }

// --- The notices --------------------------------------------------------------------------------

void InfoListLayer::onEnter() {
    QVLayer::onEnter();
    requestInformation();
}

void InfoListLayer::setTableTouchEnabled(bool enabled) {
    if (tableView_ != nullptr) tableView_->setTouchEnabled(enabled);
}

void InfoListLayer::requestInformation() {
    if (loaded_) {
        if (tableView_ != nullptr) {
            tableView_->reloadData();
            tableView_->setContentOffset(engine::Vec2(tableView_->getContentOffset().x, savedOffsetY_));
        }
        setTableTouchEnabled(true);
        return;
    }
    // The indicator goes up before the request is sent, so that whichever callback follows has one
    // to take down.
    addActivityIndicator(true, false);
    request_->sendRequest(nullptr, true, true);
}

void InfoListLayer::requestCompleted(HomeApiAccessor*, int status) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, status);
    removeActivityIndicator(true);
    setTableTouchEnabled(true);
    // The cache is filled before the reload, because the table's count, sizes and cells are all
    // read from it. The status is only logged.
    InfoDataManager::updateInfosFromDictionary(request_->getInformations());
    if (tableView_ != nullptr) tableView_->reloadData();
}

void InfoListLayer::requestFailed(HomeApiAccessor* accessor, int code) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, code);
    removeActivityIndicator(true);
    setTableTouchEnabled(true);
    addConnectionErrorPopupAsChild(this, accessor);
}

// Whichever button closes the popup, the list is left for home.
void InfoListLayer::onPopupButtonPushed(PopupLayer*, int) { finishWithOutro(); }

// --- The table ----------------------------------------------------------------------------------

ssize_t InfoListLayer::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(InfoDataManager::getInfos().size());
}

engine::Size InfoListLayer::tableCellSizeForIndex(engine::TableView*, ssize_t idx) {
    const std::vector<Info*>& infos = InfoDataManager::getInfos();
    if (idx < 0 || idx >= static_cast<ssize_t>(infos.size())) return engine::Size(kCellWidth, kCellSpacing);
    // The row is taller than its cell by the spacing: a notice measured at 130 gets a row of 580
    // by 150. An index outside the cache gets the bare spacing, 580 by 20.
    return engine::Size(kCellWidth, InfoCellNode::getExpectedHeightForInfo(*infos[idx]) + kCellSpacing);
}

engine::TableViewCell* InfoListLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    const std::vector<Info*>& infos = InfoDataManager::getInfos();
    Info* info = idx >= 0 && idx < static_cast<ssize_t>(infos.size()) ? infos[idx] : nullptr;
    if (info == nullptr) return engine::TableViewCell::create();
    const float height = InfoCellNode::getExpectedHeightForInfo(*info);
    // This answers for the notice measured last, so it has to directly follow the measuring above;
    // measuring another notice in between would change the answer.
    const bool bannerShown = InfoCellNode::isBannerShownForLastMeasure();
    // A recycled row is reused only when it already has this row's shape.
    while (engine::TableViewCell* recycled = table->dequeueCell()) {
        // Each pass takes a cell out of the queue, and one that does not fit is not put back. For
        // a row of 150 with a banner, a queued cell of 150 without one is passed over and the next
        // is tried; height alone cannot tell them apart. The height compared is the cell's own,
        // without the row spacing.
        auto* cell = dynamic_cast<InfoCellNode*>(recycled);
        if (cell == nullptr || cell->getContentSize().height != height) continue;
        engine::Sprite* banner = cell->getBannerSprite();
        if ((banner != nullptr && banner->isVisible()) != bannerShown) continue;
        cell->setInfo(info);
        return cell;
    }
    // Reached when the queue has run out without a match; the new cell is built from the layout
    // with this list passed along.
    auto* cell = dynamic_cast<InfoCellNode*>(kiv::createNodeFromCCB(LayoutNames::InfoCellNode, this));
    if (cell == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no notice cell", __PRETTY_FUNCTION__, __LINE__);
        // The table still gets a blank cell, so one that fails to load leaves a gap instead of a
        // null row.
        return engine::TableViewCell::create();
    }
    cell->setInfo(info);
    return cell;
}

void InfoListLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    // Row and offset are noted before the outro starts, since its callback reads the row later.
    selectedIndex_ = cell->getIdx();
    if (tableView_ != nullptr) savedOffsetY_ = tableView_->getContentOffset().y;
    outroWithCallback(this, callfunc_selector(InfoListLayer::transitionToInfoDetailLayer));
}

void InfoListLayer::onDetailPushed(engine::Ref* sender, engine::Control::EventType) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    // The cell has to be the button's direct parent; with another node in between the cast fails
    // and the push is ignored. Otherwise it takes the same path as a touch on the row.
    auto* cell = button != nullptr ? dynamic_cast<engine::TableViewCell*>(button->getParent()) : nullptr;
    if (cell != nullptr) tableCellTouched(tableView_, cell);
}

// --- Moving on ----------------------------------------------------------------------------------

void InfoListLayer::onClosePushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    outroWithCallback(this, callfunc_selector(InfoListLayer::transitionToNextLayer));
}

void InfoListLayer::transitionToNextLayer() {
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, nextLayerName_.c_str());
    // Without a target the list stays, and its cache is left untouched.
    if (nextLayerName_.empty()) return;
    const std::string next = nextLayerName_;
    resetLoadedFlag();
    if (!useFade_) {
        kiv::transitionTo(next);
        return;
    }
    // The fade needs a scene of its own to wrap, so the next layout is loaded here instead of
    // through transitionTo. If no scene results, the current one keeps running.
    if (QVScene* scene = kiv::sceneHolding(kiv::createNodeFromCCB(next), next)) {
        engine::Director::getInstance()->replaceScene(engine::TransitionFade::create(kFadeSeconds, scene));
    }
}

void InfoListLayer::transitionToInfoDetailLayer() {
    const std::vector<Info*>& infos = InfoDataManager::getInfos();
    // Checked again because the cache can change between the touch and the end of the outro, for
    // instance when an answer arrives.
    if (selectedIndex_ < 0 || selectedIndex_ >= static_cast<ssize_t>(infos.size())) return;
    // The scene is put together by hand because the page needs its notice before it is shown. It
    // retains that notice, so it does not depend on the cache afterwards.
    InfoDetailLayer* detail = InfoDetailLayer::createInfoDetailLayer(infos[selectedIndex_]);
    QVScene* scene = detail != nullptr ? QVScene::create() : nullptr;
    if (scene == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no detail page", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    scene->addChild(detail);
    engine::Director::getInstance()->replaceScene(scene);
}

// Shared by the back key and the popup buttons, so both play the outro before going home.
void InfoListLayer::finishWithOutro() { outroWithCallback(this, callfunc_selector(InfoListLayer::transitionToHome)); }

void InfoListLayer::transitionToHome() { kiv::transitionTo(LayoutNames::HomeLayer); }
