#pragma once

#include <string>

namespace engine {

class SpriteFrame;

// Finds the image a layout names: a frame of the sprite-frame cache, otherwise an image file
// found through the search paths (the whole image as the frame).
class FrameLookup {
public:
    // Null when neither exists; the caller logs what it leaves empty.
    static SpriteFrame* find(const std::string& name);
};

}  // namespace engine
