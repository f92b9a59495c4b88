#pragma once

namespace engine {

// Horizontal placement of text lines inside a label. Stored only: nothing is drawn.
enum class TextHAlignment { LEFT, CENTER, RIGHT };

}  // namespace engine
