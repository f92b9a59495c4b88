#include "Classes/GachaOsusumeUnitCell.h"

#include "engine/base/Create.h"

GachaOsusumeUnitCell* GachaOsusumeUnitCell::create() { return engine::create<GachaOsusumeUnitCell>(); }

bool GachaOsusumeUnitCell::init() { return PagingContentLayer::init(); }

bool GachaOsusumeUnitCell::onAssignMember(engine::Ref*, const std::string&, engine::Node*) { return false; }
