#include "Classes/GachaTopBannerPagingNode.h"

#include "engine/base/Create.h"

GachaTopBannerPagingNode* GachaTopBannerPagingNode::create() { return engine::create<GachaTopBannerPagingNode>(); }
