#pragma once

#include "Classes/QVLayer.h"

// The body of the maintenance notice: the planned or emergency maintenance text.
class MaintenanceContentLayer : public QVLayer {
public:
    static MaintenanceContentLayer* create();
};
