#pragma once

#include <string>

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"

namespace HomeApi {
class Informations;
}
namespace engine {
class ControlButton;
}

class InfoTableView;
class MainMenuLayer;
class MainStatusBar;

// The notice list ("お知らせ", layout "InfoCCB/InfoListLayer"): the server's notices in the order
// it sends them, fetched on every entry. A notice opens its detail page; the close button goes on
// to the layout the list was opened for, the back key and a failed fetch go home. What the list
// was opened for is kept across its pages in the list's statics. Main thread only.
class InfoListLayer : public QVLayer,
                      public engine::TableViewDelegate,
                      public engine::TableViewDataSource,
                      public PopupLayerDelegate {
public:
    static constexpr float kCellWidth = 580;
    static constexpr float kCellSpacing = 20;
    static constexpr float kFadeSeconds = 0.3f;

    static InfoListLayer* create();
    // Reads the list and remembers where it goes on; null when the layout does not load.
    static InfoListLayer* createInfoListLayer(const std::string& nextLayerName, bool useFade);

    static const std::string& getNextLayerName() { return nextLayerName_; }
    static bool useNextLayerFade() { return useFade_; }
    static bool isLoaded() { return loaded_; }
    // Empties the cache and forgets the saved offset.
    static void resetLoadedFlag();

    InfoListLayer();
    ~InfoListLayer() override;

    void requestInformation();
    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void onDetailPushed(engine::Ref* sender, engine::Control::EventType event);
    void transitionToNextLayer();
    void transitionToInfoDetailLayer();
    void transitionToHome();
    void finishWithOutro();

    InfoTableView* getTableView() const { return tableView_; }
    HomeApi::Informations* getRequest() const { return request_; }

    std::string getPageTitle() override;
    void registerBackKeyListener() override;
    void onEnter() override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

    void requestCompleted(HomeApiAccessor* accessor, int status) override;
    void requestFailed(HomeApiAccessor* accessor, int code) override;
    using QVLayer::requestFailed;
    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;

    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;

private:
    static std::string nextLayerName_;
    static bool useFade_;
    static bool loaded_;
    static float savedOffsetY_;

    void setTableTouchEnabled(bool enabled);

    HomeApi::Informations* request_ = nullptr;  // owned
    ssize_t selectedIndex_ = -1;

    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    engine::ControlButton* closeButton_ = nullptr;
    InfoTableView* tableView_ = nullptr;
    MainStatusBar* mainStatusBar_ = nullptr;
};
