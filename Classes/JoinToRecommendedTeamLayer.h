#pragma once

#include "Classes/QVLayer.h"

// The recommended-guild screen (layout "TeamCCB/JoinToRecommendedTeam"), where a player who must
// join a guild is sent.
class JoinToRecommendedTeamLayer : public QVLayer {
public:
    static JoinToRecommendedTeamLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
};
