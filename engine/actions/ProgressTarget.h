#pragma once

namespace engine {

// A node whose percentage (0 to 100) the progress actions drive; the progress timer is one.
class ProgressTarget {
public:
    virtual ~ProgressTarget() = default;
    virtual void setPercentage(float percentage) = 0;
    virtual float getPercentage() const = 0;
};

}  // namespace engine
