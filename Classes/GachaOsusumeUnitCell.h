#pragma once

#include <array>
#include <string>

#include "Classes/LayoutMemberBinder.h"
#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"
#include "engine/layout/NodeLoadedListener.h"
#include "engine/layout/SelectorResolver.h"

namespace engine {
class ControlButton;
class Label;
class Sprite;
}  // namespace engine

namespace kiv {
class Kiv;
}

class GachaOsusumeRouletteCell;
class StarNode;

// One recommended unit of the gacha as a page of its pager (layout "GachaCCB/GachaOsusumeUnitCell"):
// the unit's name, rarity, type, element, cost, maximum parameters, its six roulette cells or its
// skill names, and its promotional picture. Main thread only.
class GachaOsusumeUnitCell : public PagingContentLayer,
                             public engine::MemberAssigner,
                             public engine::SelectorResolver,
                             public engine::NodeLoadedListener {
public:
    static constexpr const char* kSource = "jni/../../Classes/GachaOsusumeUnitCell";
    static constexpr int kRouletteCells = 6;

    static GachaOsusumeUnitCell* create();
    bool init() override;
    ~GachaOsusumeUnitCell() override;

    void setKivData(const kiv::Kiv* unit);
    void setStars(const kiv::Kiv* unit);
    // The box of "boundingRect" in the card's space; the pager takes touches there.
    engine::Rect getBoundingRect() const;

    void rouletteButtonPushed(engine::Ref* sender, engine::Control::EventType event);
    void skillButtonPushed(engine::Ref* sender, engine::Control::EventType event);

    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    std::function<void(engine::Ref*, engine::Control::EventType)> onResolveControlSelector(
        engine::Ref* target, const std::string& name) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    void showPicture(int masterId);
    bool skillButtonHolds(engine::Touch* touch) const;

    kiv::LayoutMemberBinder members_;
    engine::Node* boundingRect_ = nullptr;  // members from the layout
    engine::Label* nameLabel_ = nullptr;
    engine::Sprite* elementIcon_ = nullptr;
    engine::Label* costLabel_ = nullptr;
    StarNode* stars_ = nullptr;
    engine::Sprite* tempImage_ = nullptr;
    engine::Label* maxHPLabel_ = nullptr;
    engine::Label* maxAttackLabel_ = nullptr;
    engine::Label* maxIntelligenceLabel_ = nullptr;
    engine::Label* typeLabel_ = nullptr;
    engine::Sprite* typeImage_ = nullptr;
    engine::Node* rouletteNode_ = nullptr;
    std::array<GachaOsusumeRouletteCell*, kRouletteCells> roulette_{};
    engine::Node* skillNode_ = nullptr;
    engine::Label* skillNameLabel_ = nullptr;
    engine::Label* leaderSkillNameLabel_ = nullptr;
    engine::Label* combinationSkillNameLabel_ = nullptr;
    engine::ControlButton* skillButton_ = nullptr;
};
