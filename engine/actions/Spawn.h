#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its children side by side; the duration is the longest of theirs, and each child
// finishes at its own time. Null entries are skipped.
class Spawn : public ActionInterval {
public:
    template <class... Actions>
        requires(std::is_convertible_v<Actions, FiniteTimeAction*> && ...)
    static Spawn* create(Actions... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Spawn* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    static Spawn* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    ~Spawn() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void advanceTo(double elapsed) override;
    void stop() override;

private:
    enum class ChildState { WAITING, RUNNING, FINISHED };

    std::vector<FiniteTimeAction*> actions_;  // retained
    std::vector<ChildState> states_;
};

}  // namespace engine
