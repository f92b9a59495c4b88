#include "Classes/TeamTowerElementNode.h"

#include "engine/base/Create.h"

TeamTowerElementNode* TeamTowerElementNode::create() { return engine::create<TeamTowerElementNode>(); }

bool TeamTowerElementNode::onAssignMember(engine::Ref*, const std::string&, engine::Node*) { return false; }
