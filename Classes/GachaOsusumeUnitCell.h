#pragma once

#include <string>

#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"

// One recommended unit of the gacha screen as a page of its pager.
class GachaOsusumeUnitCell : public engine::MemberAssigner, public PagingContentLayer {
public:
    static GachaOsusumeUnitCell* create();
    bool init() override;

    // Binds none of its layout's nodes yet.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
};
