#pragma once

#include "Classes/QVLayer.h"

// The body of the maintenance notice: the planned or emergency maintenance text.
class MaintenanceContentLayer : public QVLayer {
public:
    static MaintenanceContentLayer* create();

    // It binds no members of its own yet.
    void onNodeLoaded(engine::Node* /*node*/, engine::NodeLoader* /*loader*/) override {}
};
