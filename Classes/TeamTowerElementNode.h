#pragma once

#include <string>

#include "Classes/PagingContentLayer.h"
#include "engine/layout/MemberAssigner.h"

// One element crystal of the guild tower as a page of the tower's pager.
class TeamTowerElementNode : public engine::MemberAssigner, public PagingContentLayer {
public:
    static TeamTowerElementNode* create();

    // Binds none of its layout's nodes yet.
    bool onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) override;

    // -1 until an element is shown.
    int getElement() const { return element_; }

private:
    int element_ = -1;
};
