/*
 * Finds the table cells under a node, sorts them into reading order and takes the first label of
 * each. A cell without a label gives an empty string, so positions in the result match the cells.
 */
#include "tests/support/CellLabels.h"

#include "engine/testing/Finders.h"
#include "engine/ui/Label.h"
#include "engine/ui/TableViewCell.h"

namespace testsupport {

std::vector<std::string> cellLabels(engine::Node* root) {
    std::vector<engine::Node*> cells;
    for (engine::TableViewCell* cell : engine::testing::findAll<engine::TableViewCell>(root)) cells.push_back(cell);
    std::vector<std::string> labels;
    for (engine::Node* cell : engine::testing::inReadingOrder(cells)) {
        const std::vector<engine::Label*> texts = engine::testing::findAll<engine::Label>(cell);
        labels.push_back(texts.empty() ? "" : texts.front()->getString());
    }
    return labels;
}

}  // namespace testsupport
