#pragma once

#include <sys/types.h>

#include "engine/core/Node.h"

namespace engine {

// One row of a table view. Its index is that of the row it shows, or kInvalidIndex while it
// waits to be reused.
class TableViewCell : public Node {
public:
    static constexpr ssize_t kInvalidIndex = -1;

    static TableViewCell* create();

    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    // Forgets the row it showed.
    void reset() { idx_ = kInvalidIndex; }

private:
    ssize_t idx_ = kInvalidIndex;
};

}  // namespace engine
