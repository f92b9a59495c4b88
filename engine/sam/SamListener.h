#pragma once

#include <string>

namespace engine {

// Receives the reports of a SamNode. The node does not retain its listener: a listener that
// may die before the node detaches itself with SamNode::setListener(nullptr).
class SamListener {
public:
    virtual ~SamListener() = default;

    // A section reached its duration: once-played sections after holding their last frame,
    // looping ones at the end of every pass.
    virtual void onSectionEnd(int id, const std::string& section) = 0;
    // The playing section passed the time of one of its events.
    virtual void onTimeEvent(int id, const std::string& section, int eventId) = 0;
};

}  // namespace engine
