/*
 * Binds the layout's labels and frame to the row, then fills them from one topic. The members must
 * be assigned first; updateCell can then run again and again on the same row, so it sets either
 * form of the row in full.
 */
#include "Classes/FaqCell.h"

#include "Classes/LayoutMemberCheck.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr float kNumberedFrameX = 320;
constexpr float kBeginnerFrameX = 288;
constexpr int kTitleOutlineSize = 3;
const engine::Size kIndexShadowOffset(2, -2);

}  // namespace

FaqCell* FaqCell::create() { return engine::create<FaqCell>(); }

void FaqCell::updateCell(const FaqInfo& info) {
    if (titleLabel_ != nullptr) {
        titleLabel_->setString(info.title);
        titleLabel_->enableOutline(engine::Color4B::WHITE, kTitleOutlineSize);
    }
    // Index 0 selects the beginner form, with the frame at x 288 and the mark; index 3 gives x 320
    // and the text "3".
    const bool numbered = info.index != 0;
    if (frame_ != nullptr) frame_->setPositionX(numbered ? kNumberedFrameX : kBeginnerFrameX);
    if (indexLabel_ == nullptr) return;
    if (numbered) {
        indexLabel_->setString(std::to_string(info.index));
        indexLabel_->enableShadow(engine::Color4B::BLACK, kIndexShadowOffset, 0);
    } else {
        indexLabel_->setString(kBeginnerMark);
        // A reused row may still carry the shadow of a numbered topic.
        indexLabel_->disableEffect();
    }
}

bool FaqCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // A node of another type gives false and leaves the member null, which updateCell then skips.
    if (target != this) return false;
    if (memberName == "indexLabel") return (indexLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "titleLabel") return (titleLabel_ = dynamic_cast<engine::Label*>(node)) != nullptr;
    if (memberName == "frame") return (frame_ = dynamic_cast<engine::Sprite*>(node)) != nullptr;
    return false;
}

void FaqCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(indexLabel_, "indexLabel");
    KIV_CHECK_LAYOUT_MEMBER(titleLabel_, "titleLabel");
    KIV_CHECK_LAYOUT_MEMBER(frame_, "frame");
}
