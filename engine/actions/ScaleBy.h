#pragma once

#include "engine/actions/ScaleTo.h"

namespace engine {

// Scales its target linearly to its start scale times the given factors.
class ScaleBy : public ScaleTo {
public:
    static ScaleBy* create(double duration, float scale);
    static ScaleBy* create(double duration, float scaleX, float scaleY);

protected:
    void chooseEndScale(float startX, float startY) override;
};

}  // namespace engine
