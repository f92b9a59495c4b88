#include "Classes/JoinToRecommendedTeamLayerLoader.h"

#include <new>

JoinToRecommendedTeamLayerLoader* JoinToRecommendedTeamLayerLoader::loader() {
    auto* made = new (std::nothrow) JoinToRecommendedTeamLayerLoader();
    if (made == nullptr) return nullptr;
    made->autorelease();
    return made;
}

JoinToRecommendedTeamLayer* JoinToRecommendedTeamLayerLoader::createNode(engine::Node*, engine::LayoutReader*) { return JoinToRecommendedTeamLayer::create(); }
