#include "Classes/JoinToRecommendedTeamLayer.h"

#include "engine/base/Create.h"

JoinToRecommendedTeamLayer* JoinToRecommendedTeamLayer::create() { return engine::create<JoinToRecommendedTeamLayer>(); }

void JoinToRecommendedTeamLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {}
