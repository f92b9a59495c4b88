#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

struct Coupon;

// One row of the present box (layout "HomeCCB/PresentCellNode"): the present's title, the start
// of its body, its age, and a button that receives it or, once received, shows it. The screen
// hooks the button up and tags it with the row. Main thread only.
class PresentCellNode : public engine::TableViewCell, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Present/PresentCellNode";
    // Characters of the body shown before "...".
    static constexpr int kBodyLength = 15;
    static constexpr int kSecondsPerHour = 3600;
    static constexpr int kSecondsPerDay = 86400;

    static PresentCellNode* create();

    PresentCellNode();

    void setPresentInfo(const Coupon* coupon);
    // A received present shows the check mark; with dim its face is greyed.
    void setReceived(bool received, bool dim);
    bool isReceived() const { return received_; }

    static long getElapsedSec(const Coupon* coupon);
    static long getElapsedHour(const Coupon* coupon) { return getElapsedSec(coupon) / kSecondsPerHour; }
    static long getElapsedDay(const Coupon* coupon) { return getElapsedSec(coupon) / kSecondsPerDay; }
    // The body as a row shows it and the age text ("%d日前" or "%d時間前").
    static std::string shortBody(const std::string& body);
    static std::string ageText(long elapsedSeconds);

    engine::ControlButton* getButton() const { return button_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void setButtonImages(const char* normal, const char* highlighted);

    kiv::LayoutMemberBinder members_;
    engine::Sprite* faceIcon_ = nullptr;  // members from the layout
    engine::ControlButton* button_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Label* bodyLabel_ = nullptr;
    engine::Label* createdAt_ = nullptr;
    bool received_ = false;
};
