#pragma once

#include <array>
#include <deque>
#include <string>

#include "Classes/PopupLayerDelegate.h"
#include "Classes/QVLayer.h"

// A developer screen: walks through every combination of the power-up growth flags and shows the
// note the power-up screen gives for each, one message popup at a time. Main thread only.
class DebugMaterialPopupTest : public QVLayer, public PopupLayerDelegate {
public:
    // isMaxLv, hasSkill, isMaxSkill, hasAction, isMaxAction.
    using Flags = std::array<bool, 5>;

    static DebugMaterialPopupTest* create();
    bool init() override;

    // Queues all 32 flag sets, from all false to all true (isMaxLv changing slowest), and shows
    // the first.
    void testStart(engine::Ref* sender);
    // The next queued set's popup; nothing once the queue is empty.
    void showPopup();
    static std::string bToS(bool value) { return value ? "o" : "x"; }
    static std::string titleOf(const Flags& flags);
    static std::string bodyOf(const Flags& flags);

    void onPopupButtonPushed(PopupLayer* popup, int buttonIndex) override;
    void onNodeLoaded(engine::Node*, engine::NodeLoader*) override {}

private:
    std::deque<Flags> queue_;
};
