#pragma once

#include <type_traits>
#include <vector>

#include "engine/actions/ActionInterval.h"

namespace engine {

// Runs its children one after the other; the duration is the sum of theirs. The given
// instances run (nothing is copied). Time is global: each child starts when the earlier ones'
// durations are used up, so time left over by one child goes to the next, and every child due
// in one tick runs in that tick, in order. Null entries are skipped.
class Sequence : public ActionInterval {
public:
    template <class... Actions>
        requires(std::is_convertible_v<Actions, FiniteTimeAction*> && ...)
    static Sequence* create(Actions... actions) {
        return createWithVector(std::vector<FiniteTimeAction*>{static_cast<FiniteTimeAction*>(actions)...});
    }
    static Sequence* create(const std::vector<FiniteTimeAction*>& actions) { return createWithVector(actions); }
    static Sequence* createWithVector(const std::vector<FiniteTimeAction*>& actions);

    ~Sequence() override;
    bool init(const std::vector<FiniteTimeAction*>& actions);

    const std::vector<FiniteTimeAction*>& getActions() const { return actions_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void advanceTo(double elapsed) override;
    void stop() override;

private:
    std::vector<FiniteTimeAction*> actions_;  // retained
    std::size_t current_ = 0;
    double currentStart_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
