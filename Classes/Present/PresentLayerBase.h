#pragma once

#include <string>
#include <vector>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace engine {
class ControlButton;
}  // namespace engine

struct Coupon;
class MainMenuLayer;
class MainStatusBar;
class PresentCellNode;
class PresentTableView;

// What the two present-box screens share: the bottom menu with home selected, the header with
// its back button to home, the table of presents, the toggle to the other screen and the status
// bar. The shown presents are the collection's own (the collection keeps them alive). A failed
// request shows the connection-error popup; closing it after a list request leaves for home.
// Main thread only.
class PresentLayerBase : public QVLayer,
                         public engine::TableViewDataSource,
                         public engine::TableViewDelegate,
                         public PopupLayerDelegate {
public:
    static constexpr float kCellWidth = 580;
    static constexpr float kCellHeight = 150;

    // The kind of the last request.
    enum class RequestKind { None = 0, UnreceivedList = 1, ReceivedList = 2, SingleReceive = 3 };

    const std::vector<Coupon*>& getShownCoupons() const { return coupons_; }
    RequestKind getLastRequestKind() const { return requestKind_; }
    PresentTableView* getTableView() const { return scrollView_; }

    virtual void processPresent(int /*index*/) {}
    virtual void onCellButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    virtual void onBackPushed();
    virtual void backToMenu();
    virtual void enableInterface(bool enabled);
    void setTouchEnabled(bool enabled) override;
    std::string getPageTitle() override;

    engine::Size cellSizeForTable(engine::TableView* table) override;
    void tableCellTouched(engine::TableView* /*table*/, engine::TableViewCell* /*cell*/) override {}

    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

protected:
    PresentLayerBase();

    // The move to the other screen, bound to "onStatusToggleButtonPushed".
    virtual void onStatusTogglePushed() = 0;
    // Empties this screen's list of the collection before the request refills it.
    virtual void clearCollectionList() = 0;

    void sendListRequest(HomeApiAccessor* request, RequestKind kind);
    // The shown present's index that a row's button carries as its tag; -1 when out of range.
    int rowOfSender(engine::Ref* sender) const;
    // A reused or a new row; null when its layout cannot be read.
    PresentCellNode* rowFor(engine::TableView* table);
    void reloadTable();
    // The present's title and whole body in a message popup.
    void showPresentPopup(const std::string& title, const std::string& body);
    void toggleTo(const char* layoutName);

    kiv::LayoutMemberBinder members_;
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    PresentTableView* scrollView_ = nullptr;
    engine::ControlButton* statusToggleButton_ = nullptr;
    MainStatusBar* mainStatusBar_ = nullptr;

    std::vector<Coupon*> coupons_;
    RequestKind requestKind_ = RequestKind::None;

private:
    void moveToToggleTarget();

    std::string toggleTarget_;
};
