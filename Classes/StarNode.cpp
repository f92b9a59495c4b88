/*
 * Shows a star rating by switching the visibility of sprites bound from a layout. Two rows of
 * equal length are filled by name through onAssignMember and checked in onNodeLoaded. The setters
 * then drive them independently and skip slots that are still null.
 */
#include "Classes/StarNode.h"

#include <algorithm>

#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Sprite.h"

namespace {

// Zero and negative counts become 1, so a rating shows at least its first star; 9 becomes 7.
int clampedStars(int n) { return std::clamp(n, 1, StarNode::kMaxStars); }

}  // namespace

StarNode* StarNode::create() { return engine::create<StarNode>(); }

void StarNode::setMax(int n) {
    const int shown = clampedStars(n);
    for (int i = 0; i < kMaxStars; ++i) {
        // Slot i holds number i + 1, so setMax(5) leaves only slot 4 visible.
        if (bases_[i] != nullptr) bases_[i]->setVisible(i + 1 == shown);
    }
}

void StarNode::setCurrent(int n) {
    const int shown = clampedStars(n);
    for (int i = 0; i < kMaxStars; ++i) {
        if (stars_[i] != nullptr) stars_[i]->setVisible(i + 1 <= shown);
    }
}

bool StarNode::assignNumbered(SpriteRow& row, const std::string& prefix, const std::string& memberName,
                              engine::Node* node) {
    for (int i = 0; i < kMaxStars; ++i) {
        // Layout names count from 1 and slots from 0: "star3" lands in slot 2.
        if (memberName == prefix + std::to_string(i + 1)) {
            row[i] = dynamic_cast<engine::Sprite*>(node);
            return row[i] != nullptr;
        }
    }
    return false;
}

bool StarNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this) return false;
    // The prefixes differ, so a name refused by the first row can still match the second, but
    // never both.
    return assignNumbered(bases_, "base", memberName, node) || assignNumbered(stars_, "star", memberName, node);
}

void StarNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    setCascadeOpacityEnabled(true);
    for (int i = 0; i < kMaxStars; ++i) {
        KIV_CHECK_LAYOUT_MEMBER(bases_[i], ("base" + std::to_string(i + 1)).c_str());
        KIV_CHECK_LAYOUT_MEMBER(stars_[i], ("star" + std::to_string(i + 1)).c_str());
    }
}
