/*
 * Shows the help topics as a filtered list and opens a topic's page image in a popup. transition
 * reads the layout, then stores the return target and filter; onEnter loads the topics and fills
 * the list. The table callbacks rely on isShown, so filter_ and faqList_ together decide what a
 * row index means, and a change to either needs a reloadData. The popup is driven by two
 * timelines, and the animation manager's delegate doubles as the lock that keeps them from
 * overlapping.
 */
#include "Classes/FaqMenuLayer.h"

#include <algorithm>
#include <cstdio>

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include "Classes/API/DomReader.h"
#include "Classes/FaqCell.h"
#include "Classes/KivScene.h"
#include "Classes/KivSound.h"
#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLogger.h"
#include "Classes/ScrollSlider.h"
#include "Classes/SoundNames.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/json/JsonDocument.h"
#include "engine/layout/AnimationManager.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/Label.h"
#include "engine/ui/MenuItemImage.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"
#include "engine/ui/TableView.h"

namespace {

constexpr const char* kPageTitle = "初心者ガイド";
constexpr float kSliderWidth = 6;
constexpr float kSliderRightMargin = 10;
const engine::Size kPopupTitleShadowOffset(2, -2);
const engine::Color4B kPopupTitleShadowColor(0, 0, 0, 128);

// Category 2 and index 5 give "faq/faq_content_img_2_5.png". Two ints of at most 11 characters
// each make 47 characters plus the terminator, so the buffer holds any pair.
std::string pageImageName(const FaqInfo& info) {
    char name[96];
    std::snprintf(name, sizeof name, "faq/faq_content_img_%d_%d.png", info.category, info.index);
    return name;
}

}  // namespace

FaqMenuLayer* FaqMenuLayer::create() { return engine::create<FaqMenuLayer>(); }

void FaqMenuLayer::transition(const std::string& backCCB, int category) {
    QVLogger::log(QVLogger::Debug, "%s:%d %s %d", __PRETTY_FUNCTION__, __LINE__, backCCB.c_str(), category);
    auto* screen = dynamic_cast<FaqMenuLayer*>(kiv::createNodeFromCCB(LayoutNames::FaqMenuLayer));
    if (screen == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no help screen", __PRETTY_FUNCTION__, __LINE__);
        return;
    }
    // Both are set before the move because onEnter uses the filter to mark the button and fill the
    // list.
    screen->setBackCCB(backCCB);
    screen->setFilter(category);
    kiv::transitionTo(screen);
}

void FaqMenuLayer::transitionToHome() {
    const std::string target = backCCB_.empty() ? LayoutNames::HomeLayer : backCCB_;
    QVLogger::log(QVLogger::Debug, "%s:%d %s", __PRETTY_FUNCTION__, __LINE__, target.c_str());
    kiv::transitionTo(target);
}

std::string FaqMenuLayer::getPageTitle() { return kPageTitle; }

// --- Layout binding -----------------------------------------------------------------------------

bool FaqMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Each branch stores the cast result, so a node of an unexpected type leaves the member null
    // and reports false; the code using these members checks for null.
    if (target != this) return false;
    if (memberName == "mainMenu") return (mainMenu_ = dynamic_cast<MainMenuLayer*>(node)) != nullptr;
    if (memberName == "titleHeader") return (titleHeader = dynamic_cast<TitleHeader*>(node)) != nullptr;
    if (memberName == "allButton") return (allButton_ = dynamic_cast<engine::MenuItemImage*>(node)) != nullptr;
    if (memberName == "battleButton") return (battleButton_ = dynamic_cast<engine::MenuItemImage*>(node)) != nullptr;
    if (memberName == "unitButton") return (unitButton_ = dynamic_cast<engine::MenuItemImage*>(node)) != nullptr;
    if (memberName == "guildButton") return (guildButton_ = dynamic_cast<engine::MenuItemImage*>(node)) != nullptr;
    if (memberName == "tableHolder") return (tableHolder_ = node) != nullptr;
    if (memberName == "layer") return (popupLayer_ = dynamic_cast<engine::Layer*>(node)) != nullptr;
    if (memberName == "faqContentImg") return (faqContentImg_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    if (memberName == "titleLabel") return (titleLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    return false;
}

std::function<void(engine::Ref*)> FaqMenuLayer::onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                               const std::string& name) {
    if (target != this || name != "onFilterButtonPushed") return {};
    // The lambda holds a bare this, so it must not be called after the screen is gone.
    return [this](engine::Ref* sender) { onFilterButtonPushed(sender); };
}

std::function<void(engine::Ref*, engine::Control::EventType)> FaqMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this || name != "onNextPushed") return {};
    return [this](engine::Ref* sender, engine::Control::EventType event) { onNextPushed(sender, event); };
}

void FaqMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER(titleHeader, "titleHeader");
    KIV_CHECK_LAYOUT_MEMBER(tableHolder_, "tableHolder");
    KIV_CHECK_LAYOUT_MEMBER(popupLayer_, "layer");
    KIV_CHECK_LAYOUT_MEMBER(faqContentImg_, "faqContentImg");
    KIV_CHECK_LAYOUT_MEMBER(titleLabel_, "titleLabel");

    // The table takes the holder's size and asks this screen for its rows. The topics are not read
    // yet, so it has none to show until onEnter reloads it.
    if (tableHolder_ != nullptr) {
        const engine::Size holderSize = tableHolder_->getContentSize();
        tableView_ = engine::TableView::create(this, holderSize);
        if (tableView_ != nullptr) {
            tableView_->setName("tableView");
            tableView_->setDelegate(this);
            tableView_->setDirection(engine::ScrollView::Direction::VERTICAL);
            tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TOP_DOWN);
            tableHolder_->addChild(tableView_);
            if (ScrollSlider* slider = ScrollSlider::create(tableView_, kSliderWidth)) {
                slider->setPosition(engine::Vec2(holderSize.width - kSliderRightMargin, 0));
                tableView_->addChild(slider);
            }
        }
    }
    if (titleHeader != nullptr) {
        titleHeader->setTitle(getPageTitle());
        titleHeader->callbackTarget = this;
        titleHeader->callbackSelector = callfunc_selector(FaqMenuLayer::onBackPushed);
    }
    if (mainMenu_ != nullptr) {
        mainMenu_->setEnableMenu(true);
        mainMenu_->setEnableAllMenuItems(true);
        mainMenu_->setOutroDoer(this);
        mainMenu_->setSelectedMenuEnabled(true);
    }
    // isPopupVisible reads this flag, so a popup left visible here would block row touches and
    // turn the first back press into a close.
    if (popupLayer_ != nullptr) popupLayer_->setVisible(false);
}

// --- Topics -------------------------------------------------------------------------------------

void FaqMenuLayer::onEnter() {
    QVLayer::onEnter();
    updateFilterButton();
    // The file is read again on each entry, and the table is reloaded afterwards since its row
    // count comes from faqList_.
    readFaqList();
    if (tableView_ != nullptr) tableView_->reloadData();
}

void FaqMenuLayer::readFaqList() {
    // Cleared first, so that each early return below leaves an empty list instead of topics from
    // an earlier entry.
    faqList_.clear();
    engine::FileUtils* files = engine::FileUtils::getInstance();
    if (!files->isFileExist(kFaqFile)) {
        QVLogger::log(QVLogger::Debug, "%s:%d no %s", __PRETTY_FUNCTION__, __LINE__, kFaqFile);
        return;
    }
    const std::string text = files->getStringFromFile(kFaqFile);
    rapidjson::Document document;
    const rapidjson::ParseResult parsed = engine::json::parseDocument(document, text);
    if (parsed.IsError()) {
        QVLogger::log(QVLogger::Debug, "%s:%d PARSE ERROR: %s", __PRETTY_FUNCTION__, __LINE__,
                      rapidjson::GetParseError_En(parsed.Code()));
        return;
    }
    if (!document.IsArray()) {
        QVLogger::log(QVLogger::Debug, "%s:%d PARSE ERROR: %s", __PRETTY_FUNCTION__, __LINE__,
                      "The document root is not an array.");
        return;
    }
    for (const rapidjson::Value& element : document.GetArray()) {
        if (!element.IsObject()) continue;
        // The values follow the order of FaqInfo's fields: index, title, category.
        faqList_.push_back({DomReader::number(element, "index"), DomReader::text(element, "title"),
                            DomReader::number(element, "category")});
    }
}

bool FaqMenuLayer::isShown(const FaqInfo& info) const {
    return filter_ == FaqInfo::kCategoryAll || info.category == filter_;
}

// Counts idx down over the shown topics only. With categories 1, 2, 1 and filter 1, index 1 drops
// to 0 at the first topic, skips the second and returns the third. Walking the full list avoids a
// second, filtered one that could fall out of step.
const FaqInfo* FaqMenuLayer::shownTopicAt(ssize_t idx) const {
    if (idx < 0) return nullptr;
    for (const FaqInfo& info : faqList_) {
        if (!isShown(info)) continue;
        if (idx == 0) return &info;
        --idx;
    }
    return nullptr;
}

// The null checks matter because a button the layout did not supply is null too, and a null sender
// would match it. A sender that is none of the three, the all button included, shows every topic.
void FaqMenuLayer::onFilterButtonPushed(engine::Ref* sender) {
    if (sender != nullptr && sender == battleButton_) {
        filter_ = FaqInfo::kCategoryBattle;
    } else if (sender != nullptr && sender == unitButton_) {
        filter_ = FaqInfo::kCategoryUnit;
    } else if (sender != nullptr && sender == guildButton_) {
        filter_ = FaqInfo::kCategoryGuild;
    } else {
        filter_ = FaqInfo::kCategoryAll;
    }
    QVLogger::log(QVLogger::Debug, "%s:%d filter=%d", __PRETTY_FUNCTION__, __LINE__, filter_);
    updateFilterButton();
    if (tableView_ != nullptr) tableView_->reloadData();
}

void FaqMenuLayer::updateFilterButton() {
    // Indexed by filter value, so the order must stay that of FaqInfo::Category: filter 2 picks
    // unitButton_.
    engine::MenuItemImage* buttons[] = {allButton_, battleButton_, unitButton_, guildButton_};
    for (engine::MenuItemImage* button : buttons) {
        if (button != nullptr) button->setEnabled(true);
    }
    // transition accepts any int, so the range is checked before indexing; filter 7 leaves all
    // four buttons enabled.
    if (filter_ >= FaqInfo::kCategoryAll && filter_ <= FaqInfo::kCategoryGuild && buttons[filter_] != nullptr) {
        buttons[filter_]->setEnabled(false);
    }
}

// --- List ---------------------------------------------------------------------------------------

ssize_t FaqMenuLayer::numberOfCellsInTableView(engine::TableView*) {
    // Must count with the same test as shownTopicAt, or the table would ask for rows that have no
    // topic.
    return static_cast<ssize_t>(
        std::count_if(faqList_.begin(), faqList_.end(), [this](const FaqInfo& info) { return isShown(info); }));
}

engine::TableViewCell* FaqMenuLayer::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    auto* cell = dynamic_cast<FaqCell*>(table->dequeueCell());
    // A new cell is read from the layout only when the table has no row to reuse, so updateCell
    // must overwrite what an earlier topic left.
    if (cell == nullptr) cell = dynamic_cast<FaqCell*>(kiv::createNodeFromCCB(LayoutNames::FaqCell));
    if (cell == nullptr) {
        QVLogger::log(QVLogger::Debug, "%s:%d no topic cell", __PRETTY_FUNCTION__, __LINE__);
        // A blank cell keeps the table from receiving null when the row's layout cannot be read.
        return engine::TableViewCell::create();
    }
    if (const FaqInfo* info = shownTopicAt(idx)) cell->updateCell(*info);
    return cell;
}

engine::Size FaqMenuLayer::cellSizeForTable(engine::TableView*) {
    return engine::Size(FaqCell::kWidth, FaqCell::kHeight);
}

void FaqMenuLayer::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    // Touches on the list do nothing while the popup shows, its closing timeline included.
    if (isPopupVisible()) return;
    const FaqInfo* info = shownTopicAt(cell->getIdx());
    if (info == nullptr || info->index == 0) return;
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    openPopup(*info);
}

// --- Popup --------------------------------------------------------------------------------------

bool FaqMenuLayer::isPopupVisible() const { return popupLayer_ != nullptr && popupLayer_->isVisible(); }

void FaqMenuLayer::openPopup(const FaqInfo& info) {
    if (info.index == 0) return;
    QVLogger::log(QVLogger::Debug, "%s:%d %d-%d", __PRETTY_FUNCTION__, __LINE__, info.category, info.index);
    if (faqContentImg_ != nullptr) {
        engine::SpriteFrame* frame = kiv::createSpriteFrame(pageImageName(info));
        if (frame != nullptr) faqContentImg_->setSpriteFrame(frame);
    }
    if (titleLabel_ != nullptr) {
        titleLabel_->setString(info.title);
        titleLabel_->enableShadow(kPopupTitleShadowColor, kPopupTitleShadowOffset, 0);
    }
    playAnimation(kPopupInTimeline);
}

void FaqMenuLayer::closePopup() { playAnimation(kPopupOutTimeline); }

void FaqMenuLayer::onNextPushed(engine::Ref*, engine::Control::EventType) {
    kiv::playSoundEffect(SoundNames::SE_NO, false);
    closePopup();
}

// Runs one timeline at a time: a set delegate means one is still running, and the new request is
// dropped, not queued. A close asked for during "PopupIn" therefore has no effect and must be
// asked for again once that ends.
void FaqMenuLayer::playAnimation(const std::string& timelineName) {
    auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject());
    if (manager == nullptr || manager->getDelegate() != nullptr) return;
    // Set before the start, so that the completion call that frees the lock can reach this screen.
    manager->setDelegate(this);
    // A timeline the layout lacks must not leave every later one locked out.
    if (!manager->runAnimationsForSequenceNamed(timelineName)) manager->setDelegate(nullptr);
}

void FaqMenuLayer::completedAnimationSequenceNamed(const std::string& name) {
    QVLayer::completedAnimationSequenceNamed(name);
    // Hidden only now, so the popup stays visible through its closing timeline; from here on row
    // touches and leaving by the back button work again.
    if (name == kPopupOutTimeline && popupLayer_ != nullptr) popupLayer_->setVisible(false);
    // Releases the lock taken in playAnimation; without this no further popup timeline would
    // start.
    if (auto* manager = dynamic_cast<engine::AnimationManager*>(getUserObject())) manager->setDelegate(nullptr);
}

void FaqMenuLayer::onBackPushed() {
    QVLogger::log(QVLogger::Debug, "%s:%d ", __PRETTY_FUNCTION__, __LINE__);
    if (isPopupVisible()) {
        closePopup();
        return;
    }
    outroWithCallback(this, callfunc_selector(FaqMenuLayer::transitionToHome));
}
