#pragma once

#include "Classes/QVLayer.h"

// The version-check screen (layout "OpeningCCB/VersionCheckLayer"), where the game goes when the
// server reports that the client must check its version again.
class VersionCheckLayer : public QVLayer {
public:
    static VersionCheckLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
};
