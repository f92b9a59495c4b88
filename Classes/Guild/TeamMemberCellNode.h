#pragma once

#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableViewCell.h"

namespace engine {
class Label;
class LayerColor;
class Sprite;
}  // namespace engine

class Member;

// One member tile of the guild home's strip and the gratitude screen (layout
// "TeamCCB/TeamMemberCellNode"): the member's home face, power and rank medal, or the empty-place
// look. The owner writes the name and shows the leader's icon itself. Main thread only.
class TeamMemberCellNode : public engine::TableViewCell, public engine::MemberAssigner, public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/Guild/TeamMemberCellNode";
    static constexpr const char* kRankImages[] = {"images/CellRanking1.png", "images/CellRanking2.png",
                                                  "images/CellRanking3.png", "images/CellRanking4.png"};
    static constexpr const char* kSelfNameArea = "team/teamHomePlayerNameArea_red.png";
    static constexpr const char* kOtherNameArea = "team/teamHomePlayerNameArea_green.png";

    static TeamMemberCellNode* create();

    TeamMemberCellNode();

    // A unit's home face; nothing when there is no such image.
    void setFaceIcon(int kivId);
    // The empty-place look, or the member's.
    void setEmpty(bool empty);
    void setRank(int rank);
    void setPower(int power);
    int getPower() const { return power_; }
    // The signed-in player's own tile stands out.
    void setSelf(bool self);
    // The member's tile: leader mark, rank, name, face and power, standing out when it is the
    // player's own.
    void showMember(const Member& member, bool self);

    engine::Label* getNameLabel() const { return nameLabel_; }
    engine::Sprite* getLeaderIcon() const { return leaderIcon_; }
    engine::Sprite* getInfoArea() const { return infoArea_; }

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    kiv::LayoutMemberBinder members_;
    engine::Label* amountLabel_ = nullptr;  // members from the layout
    engine::Label* typeLabel_ = nullptr;
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* rankingIcon_ = nullptr;
    engine::Sprite* dungeonNowIcon_ = nullptr;
    engine::Sprite* leaderIcon_ = nullptr;
    engine::Sprite* faceIcon_ = nullptr;
    engine::Sprite* base_ = nullptr;
    engine::Sprite* infoArea_ = nullptr;
    engine::Label* rankingLabel_ = nullptr;
    engine::LayerColor* color_ = nullptr;
    engine::Node* monster_ = nullptr;
    engine::Node* empty_ = nullptr;

    int power_ = 0;
};
