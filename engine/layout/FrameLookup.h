#pragma once

#include <string>

namespace engine {

class Ref;
class SpriteFrame;

// Finds the image a layout names: a frame of the sprite-frame cache, otherwise an image file
// found through the search paths (the whole image as the frame).
class FrameLookup {
public:
    // Null when neither exists; the caller logs what it leaves empty.
    static SpriteFrame* find(const std::string& name);
    // The frame a layout's "frame" property names. `wellFormed` is false when the value is not a
    // name; a name that finds nothing is logged as leaving `what` empty.
    static SpriteFrame* fromProperty(const Ref* value, const char* what, bool& wellFormed);
};

}  // namespace engine
