#pragma once

#include <string>
#include <vector>

#include "Classes/OpenAllConfirmPopupLayerDelegate.h"
#include "Classes/Present/PresentLayerBase.h"

namespace HomeApi {
class PresentReceive;
class PresentsOpenAll;
class UnreceivedPresent;
}  // namespace HomeApi

class OpenAllConfirmPopupLayer;
class OpenAllResultPopupLayer;

// The presents waiting in the box (layout "HomeCCB/UnreceivedPresentLayer"), newest at the top.
// A row's button receives that present and shows its title and body; the open-all button, which
// scrolls with the rows in the extra top row, receives up to twenty of the newest at once. An
// empty box shows the "PopUp" notice. The list is asked for each time the screen enters the
// scene. Main thread only.
class UnreceivedPresentLayer : public PresentLayerBase, public OpenAllConfirmPopupLayerDelegate {
public:
    static constexpr const char* kSource = "jni/../../Classes/Present/UnreceivedPresentLayer";
    static constexpr std::size_t kMostAtOnce = 20;
    static constexpr float kNoticeSeconds = 0.2f;

    static UnreceivedPresentLayer* create();

    UnreceivedPresentLayer();
    ~UnreceivedPresentLayer() override;

    // The creation times that a receive-all sends now: the newest twenty not yet received.
    std::vector<long> openAllCreatedAtList() const;

    void onOpenAllPushed(engine::Ref* sender, engine::Control::EventType event);
    void openAllConfirmLayerOkButtonPushed() override;
    void onCellButtonPushed(engine::Ref* sender, engine::Control::EventType event) override;
    void showOpenAllButton(bool shown);
    void showPopup();
    void hidePopup();

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
    void onExit() override;

protected:
    void onStatusTogglePushed() override;
    void clearCollectionList() override;

private:
    void onSingleReceiveCompleted(int status);
    void onListCompleted(int status);
    void onOpenAllCompleted(int status);
    bool isOpenAllButtonInView() const;
    std::size_t unreceivedCount() const;

    engine::Node* noticePopup_ = nullptr;  // members from the layout
    engine::ControlButton* openAllButton_ = nullptr;
    OpenAllConfirmPopupLayer* openAllConfirmPopup_ = nullptr;
    OpenAllResultPopupLayer* openAllResultPopup_ = nullptr;

    HomeApi::UnreceivedPresent* listRequest_;
    HomeApi::PresentReceive* receiveRequest_;
    HomeApi::PresentsOpenAll* openAllRequest_;
    int receivingIndex_ = -1;
};
