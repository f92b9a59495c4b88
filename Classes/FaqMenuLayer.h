#pragma once

#include <string>
#include <vector>

#include "Classes/FaqInfo.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class Label;
class Layer;
class MenuItemImage;
class Sprite;
class TableView;
}  // namespace engine

class MainMenuLayer;

// The beginner guide (layout "OthersCCB/FaqMenuLayer"): the help topics of "faq/faq.json" in a
// list filtered by category, and a popup showing one topic's page image. It returns to the screen
// it was opened from, or home. Main thread only.
class FaqMenuLayer : public QVLayer, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    static constexpr const char* kFaqFile = "faq/faq.json";
    static constexpr const char* kPopupInTimeline = "PopupIn";
    static constexpr const char* kPopupOutTimeline = "PopupOut";

    static FaqMenuLayer* create();

    // Reads the screen, remembers where to return and the category to show, and moves there. When
    // the layout cannot be read the current screen stays, with a log line.
    static void transition(const std::string& backCCB, int category);

    void setBackCCB(const std::string& layoutName) { backCCB_ = layoutName; }
    void setFilter(int category) { filter_ = category; }
    int getFilter() const { return filter_; }
    const std::vector<FaqInfo>& getFaqList() const { return faqList_; }
    engine::TableView* getTableView() const { return tableView_; }

    // Back to the stored layout, or home when none is stored.
    void transitionToHome();
    // Closes the popup when it is shown; otherwise plays "Outro" and leaves.
    virtual void onBackPushed();
    void onFilterButtonPushed(engine::Ref* sender);
    // Every filter button enabled but the current filter's, which shows as selected.
    void updateFilterButton();
    void openPopup(const FaqInfo& info);
    void closePopup();
    // Ignored while a timeline of this screen runs.
    void playAnimation(const std::string& timelineName);
    void onNextPushed(engine::Ref* sender, engine::Control::EventType event);

    std::string getPageTitle() override;
    void onEnter() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void completedAnimationSequenceNamed(const std::string& name) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*)> onResolveCCBCCMenuItemSelector(engine::Ref* target,
                                                                     const std::string& name) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    void readFaqList();
    bool isShown(const FaqInfo& info) const;
    // The idx-th of the topics the current filter shows, in file order; null outside them.
    const FaqInfo* shownTopicAt(ssize_t idx) const;
    bool isPopupVisible() const;

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::MenuItemImage* allButton_ = nullptr;
    engine::MenuItemImage* battleButton_ = nullptr;
    engine::MenuItemImage* unitButton_ = nullptr;
    engine::MenuItemImage* guildButton_ = nullptr;
    engine::Node* tableHolder_ = nullptr;
    engine::Layer* popupLayer_ = nullptr;
    engine::Sprite* faqContentImg_ = nullptr;
    engine::Label* titleLabel_ = nullptr;

    engine::TableView* tableView_ = nullptr;  // owned by the node tree
    std::vector<FaqInfo> faqList_;
    int filter_ = FaqInfo::kCategoryAll;
    std::string backCCB_;
};
