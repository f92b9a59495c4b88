#pragma once

#include <string>

#include "Classes/PopupLayer.h"

namespace engine {
class ControlButton;
}

// The two small popups of the deck edit screen: "edit again" and one other button. Each button
// acts once: the popup plays its exit animation and removes itself. Main thread only.
class MonsterEditBasePopupLayer : public PopupLayer {
public:
    // Edit again: the no sound, then the popup closes.
    void onReEditButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    // Closes without a sound, unless already closing.
    void close();
    bool isClosing() const { return closing_; }
    // A touch outside the panel closes the popup as the base popup does, once.
    void closeByOutsideTouch() override;

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;

protected:
    // True once, for the press that closes the popup.
    bool startClosing();
    // The member name of the second button.
    virtual const char* secondButtonName() const = 0;

    engine::ControlButton* reEditButton = nullptr;  // members from the layout
    engine::ControlButton* secondButton = nullptr;

private:
    bool closing_ = false;
};
