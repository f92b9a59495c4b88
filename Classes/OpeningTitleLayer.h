#pragma once

#include "engine/core/Layer.h"

// The title screen: the first screen of every launch, and where the ban and connection-error
// screens return to.
class OpeningTitleLayer : public engine::Layer {
public:
    static OpeningTitleLayer* create();
};
