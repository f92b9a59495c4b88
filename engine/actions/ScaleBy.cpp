/*
 * Takes its motion from ScaleTo and changes only how the end scale is found.
 */
#include "engine/actions/ScaleBy.h"

#include "engine/base/Create.h"

namespace engine {

ScaleBy* ScaleBy::create(double duration, float scale) { return engine::create<ScaleBy>(duration, scale, scale); }

ScaleBy* ScaleBy::create(double duration, float scaleX, float scaleY) {
    return engine::create<ScaleBy>(duration, scaleX, scaleY);
}

// Runs at every start, so restarts compound: scale 2 with factor 1.5 ends at 3, and a second run
// at 4.5.
void ScaleBy::chooseEndScale(float startX, float startY) {
    setEndScale(startX * getGivenScaleX(), startY * getGivenScaleY());
}

}  // namespace engine
