#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
}  // namespace engine

// The card of an event page: the event's banner when its file exists, its text, and the buttons
// of its type that lead to the matching screen at once. The card grows with its text and lays
// itself out from the top. Main thread only.
class EventDescriptionInfoLayer : public QVLayer {
public:
    static EventDescriptionInfoLayer* create();

    void setContents(const std::string& imagePath, const std::string& body, int eventType);
    int getEventType() const { return eventType_; }

    void setBannerSprite(const std::string& imagePath);
    void setButtonsByType(int eventType);
    void setBodyText(const std::string& text);
    void adjustContentSize();
    void setContentPositions(float top);
    void setButtonPositions();

    void onMissionPushed(engine::Ref* sender, engine::Control::EventType event);
    void onChallengePushed(engine::Ref* sender, engine::Control::EventType event);
    void onGachaPushed(engine::Ref* sender, engine::Control::EventType event);
    void onDungeonPushed(engine::Ref* sender, engine::Control::EventType event);
    void onClosePushed(engine::Ref* sender, engine::Control::EventType event);

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveCCBCCControlSelector(
        engine::Ref* target, const std::string& name) override;

private:
    bool isBannerShown() const;

    int eventType_ = 0;
    engine::Size bodyLaidOutSize_;

    engine::Scale9Sprite* backgroundSprite_ = nullptr;  // members from the layout
    engine::Sprite* bannerSprite_ = nullptr;
    engine::Label* bodyLabel_ = nullptr;
    engine::ControlButton* missionButton_ = nullptr;
    engine::ControlButton* challengeButton_ = nullptr;
    engine::ControlButton* gachaButton_ = nullptr;
    engine::ControlButton* dungeonButton_ = nullptr;
    engine::ControlButton* closeButton_ = nullptr;
};
