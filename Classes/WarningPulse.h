#pragma once

#include "engine/base/Color.h"

namespace kiv {

// The colour of a label whose value breaks a limit (gold below a price, more units than the box
// holds), t seconds after its screen loaded: a pulse of 1.2 s between the label's plain colour
// and red.
engine::Color3B warningPulseOnWhite(double seconds);
engine::Color3B warningPulseOnBlack(double seconds);

}  // namespace kiv
