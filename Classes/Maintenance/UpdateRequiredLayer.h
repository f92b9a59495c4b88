#pragma once

#include "Classes/QVLayer.h"

// The update-required notice (layout "OpeningCCB/UpdateRequiredLayer"), shown when the server no
// longer accepts this version of the client.
class UpdateRequiredLayer : public QVLayer {
public:
    static UpdateRequiredLayer* create();

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
};
