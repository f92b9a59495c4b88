/*
 * Creates cells through the engine's shared create helper.
 */
#include "engine/ui/TableViewCell.h"

#include "engine/base/Create.h"

namespace engine {

TableViewCell* TableViewCell::create() { return engine::create<TableViewCell>(); }

}  // namespace engine
