#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class ScrollView;
class Sprite;
namespace network {
class HttpClient;
class HttpResponse;
}  // namespace network
}  // namespace engine

class MaintenanceContentLayer;

// The maintenance notice (layout "MaintenanceCCB/MaintenanceInfoLayer"), shown when the game
// server answers 503. When it enters it fetches its text, the document "503.json" of the static
// pages server in the folder of its environment, and shows the kind of maintenance, its period
// and its content in a scroll view with an indicator; without the document it keeps the layout's
// text. Its close button plays the outro and returns to the title. Main thread only.
class MaintenanceInfoLayer : public QVLayer {
public:
    // Any nonzero value is production.
    enum MaintenanceEnvironment : int { Development = 0, Production = 1 };

    static constexpr const char* kPlannedTitleType = "planned";
    static constexpr float kSliderWidth = 8;
    static constexpr float kSliderInset = 11;

    static MaintenanceInfoLayer* create();
    // Reads the layout and stores the environment; null when the layout does not yield a
    // MaintenanceInfoLayer.
    static MaintenanceInfoLayer* createWithEnvironment(MaintenanceEnvironment environment);

    void setEnvironment(MaintenanceEnvironment environment) { environment_ = environment; }
    MaintenanceEnvironment getEnvironment() const { return environment_; }
    // The static pages base, "/", the environment's folder, then "/503.json".
    std::string documentUrl() const;

    // Fetches the document, then attaches the scroll indicator.
    void onEnter() override;
    void getParamsFromRemoteJSONFile();
    void onDocumentFetched(engine::network::HttpClient* client, engine::network::HttpResponse* response);
    void updateView(const std::string& titleType, const std::string& range);
    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);
    void backToOpening();
    // Every touch that reaches the notice stays with it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    MaintenanceContentLayer* getContentLayer() const;

private:
    void applyDocument(const std::string& body);

    MaintenanceEnvironment environment_ = Development;
    engine::ControlButton* closeButton_ = nullptr;
    engine::ScrollView* scrollView_ = nullptr;
    engine::Label* rangeLabel_ = nullptr;
    engine::Sprite* titleSprite_ = nullptr;
};
