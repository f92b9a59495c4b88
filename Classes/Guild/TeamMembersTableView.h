#pragma once

#include <functional>

#include "engine/layout/NodeLoadedListener.h"
#include "engine/ui/TableView.h"

// The guild home's strip of member tiles (and the gratitude screen's): horizontal, endless (the
// owner repeats its tiles an even number of times, and the strip jumps by half its content at
// either end), and settling each frame on the tile nearest the centre once the player lets go
// and it has slowed below 200 points a second. The owner is the data source. Main thread only.
class TeamMembersTableView : public engine::TableView, public engine::NodeLoadedListener {
public:
    static constexpr float kSettleSpeed = 200;
    static constexpr float kSettleTolerance = 0.02f;
    static constexpr float kSettleDecay = 0.9f;
    static constexpr float kSettleLeastStep = 2;
    // The tile in the centre is this many after the one at the left edge.
    static constexpr int kCentreOffset = 2;
    // Looping needs more tiles than this.
    static constexpr int kLoopingCellCount = 4;

    static TeamMembersTableView* create();
    bool init() override;

    // Told the index of the tile in the centre whenever it changes, also during a drag; none by
    // default.
    std::function<void(int centreIndex)> centreCallback;

    // The settling, once a frame.
    void update(float dt) override;
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

    // Forgets the offset and centre the strips remember between frames.
    static void resetSharedMotion();

protected:
    void contentOffsetChanged() override;

private:
    float cellWidth();
    void wrapAround();

    // One pair for every strip: only one strip is on screen at a time.
    static float previousOffsetX_;
    static int previousCentreIndex_;
};
