#pragma once

namespace engine {

// Vertical placement of a label's text block. Stored only: nothing is drawn.
enum class TextVAlignment { TOP, CENTER, BOTTOM };

}  // namespace engine
