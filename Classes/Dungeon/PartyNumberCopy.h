#pragma once

#include <functional>
#include <string>

class QVLayer;

namespace engine {
class Node;
}

// The room number label of the party screens as a copy button: a touch that begins and ends
// inside the label puts the invitation text on the clipboard and tells the player so.
// Main thread only.
class PartyNumberCopy {
public:
    static constexpr const char* kCopiedBody = "パーティーNoをコピーしました";

    // The text is asked for when the touch ends; the popup goes on the screen.
    static void attach(QVLayer& screen, engine::Node* label, std::function<std::string()> text);
};
