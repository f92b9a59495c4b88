#pragma once

namespace engine {
class Event;
class Touch;
}  // namespace engine

// Told by a guide overlay that a tap on it ended.
class TutorialBattleExplainLayerDelegate {
public:
    virtual ~TutorialBattleExplainLayerDelegate() = default;
    virtual void battleExplainLayerTouched(engine::Touch* touch, engine::Event* event) = 0;
};
