#pragma once

#include "engine/base/Size.h"

namespace engine {
class Node;
class TableView;
class TableViewDataSource;
}  // namespace engine

namespace Raid {

inline constexpr float kSliderWidth = 6;
inline constexpr float kSliderRightMargin = 10;

// A vertical table of that size filled top-down, with its scroll indicator at the right edge,
// added to the holder; null when it cannot be made.
engine::TableView* addTableView(engine::Node* holder, engine::TableViewDataSource* dataSource, const engine::Size& size);

}  // namespace Raid
