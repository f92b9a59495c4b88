/*
 * Scrolls a strip of tiles that seems endless and comes to rest on a tile. Each offset change goes
 * through wrapAround, which jumps by half the content at either end, while update reports the
 * centre tile and pulls the strip into place once a frame. Speed is measured against the previous
 * frame's offset, kept in statics that the strips share.
 */
#include "Classes/Guild/TeamMembersTableView.h"

#include <algorithm>
#include <cmath>

#include "Classes/Guild/TeamMemberCellNode.h"
#include "engine/base/Create.h"
#include "engine/ui/TableViewDataSource.h"

namespace {

const engine::Size kInitialViewSize(200, 200);

}  // namespace

float TeamMembersTableView::previousOffsetX_ = 0;
int TeamMembersTableView::previousCentreIndex_ = -1;

TeamMembersTableView* TeamMembersTableView::create() { return engine::create<TeamMembersTableView>(); }

bool TeamMembersTableView::init() {
    if (!engine::TableView::init(nullptr, kInitialViewSize)) return false;
    setDirection(Direction::HORIZONTAL);
    return true;
}

void TeamMembersTableView::onNodeLoaded(engine::Node*, engine::NodeLoader*) { scheduleUpdate(); }

// The next update measures its speed from offset 0, and since -1 is no tile's index, it reports
// the centre tile afresh.
void TeamMembersTableView::resetSharedMotion() {
    previousOffsetX_ = 0;
    previousCentreIndex_ = -1;
}

float TeamMembersTableView::cellWidth() {
    engine::TableViewDataSource* source = getDataSource();
    return source != nullptr ? source->tableCellSizeForIndex(this, 0).width : 0;
}

void TeamMembersTableView::contentOffsetChanged() {
    engine::TableView::contentOffsetChanged();
    wrapAround();
}

// With content 2000 wide in a 640 view, offset 0 jumps to -999 and the far end, -1360, to -361.
// The extra point keeps a jump from landing exactly on the opposite limit when the content is
// twice the view, where the other branch would send it straight back.
void TeamMembersTableView::wrapAround() {
    engine::TableViewDataSource* source = getDataSource();
    if (source == nullptr || source->numberOfCellsInTableView(this) <= kLoopingCellCount) return;
    const float contentWidth = getContentSize().width;
    const engine::Vec2 offset = getContentOffset();
    if (offset.x >= 0) {
        setContentOffset(engine::Vec2(offset.x - contentWidth / 2 + 1, offset.y));
    } else if (offset.x <= getViewSize().width - contentWidth) {
        setContentOffset(engine::Vec2(offset.x + contentWidth / 2 - 1, offset.y));
    }
}

void TeamMembersTableView::update(float dt) {
    const float width = cellWidth();
    if (width <= 0) return;
    engine::Vec2 offset = getContentOffset();
    const float previousX = previousOffsetX_;
    previousOffsetX_ = offset.x;
    // Offsets run negative: with tiles 160 wide, offset -350 is position 2.19, so tile 2 is
    // nearest the left edge and tile 4 is the centre.
    const float position = -offset.x / width;
    const int nearest = static_cast<int>(std::floor(position + 0.5f));
    const int centre = nearest + kCentreOffset;
    if (dynamic_cast<TeamMemberCellNode*>(cellAtIndex(centre)) == nullptr) return;
    if (centre != previousCentreIndex_) {
        previousCentreIndex_ = centre;
        if (centreCallback) centreCallback(centre);
    }
    if (isDragging()) return;
    const float moved = std::fabs(offset.x - previousX);
    if (dt > 0 && moved / dt >= kSettleSpeed) return;
    const float distance = static_cast<float>(nearest) - position;
    if (std::fabs(distance) > kSettleTolerance) {
        // This step is the next frame's movement, so steps shrink by a tenth (3, 2.7, 2.43) down
        // to 2 points.
        const float step = std::max(kSettleDecay * moved, kSettleLeastStep);
        offset.x += distance > 0 ? -step : step;
    } else {
        offset.x = -width * static_cast<float>(nearest);
    }
    setContentOffset(offset);
}
