#pragma once

namespace engine {
class Node;
class Touch;
}  // namespace engine

namespace kiv {
class TouchDelegate;
}  // namespace kiv

// A player's face on a scout card, held rather than tapped: the face button's own touch handling
// gives way to the card's listener, which claims only the touches that begin on the face; the
// hold counts while the touch stays on it. Main thread only.
class FaceHold {
public:
    static constexpr float kSeconds = 0.2f;

    // Removes the face's own listeners and hands the card's touches to the delegate.
    static void takeOver(engine::Node* card, kiv::TouchDelegate* delegate, engine::Node* face, bool swallow);

    // True, the face held, when the touch begins on it.
    bool begin(engine::Node* face, engine::Touch* touch);
    void move(engine::Node* face, engine::Touch* touch);
    void end() { pressed_ = false; }
    // Whether the face was still held when the time ran out; the hold ends either way.
    bool expire();
    bool isPressed() const { return pressed_; }

private:
    bool pressed_ = false;
};
