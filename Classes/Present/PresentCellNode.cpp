/*
 * Fills one row of the present list from a coupon and switches its look between waiting and
 * received. The constructor registers the layout names with the binder, the layout reader then
 * fills the pointers through onAssignMember(), and onNodeLoaded() has the binder check them. The
 * setters skip children that are still null, so they take effect only after loading.
 */
#include "Classes/Present/PresentCellNode.h"

#include <cstdio>

#include "Classes/Coupon.h"
#include "Classes/KivUtils.h"
#include "engine/base/Create.h"
#include "engine/platform/Clock.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"
#include "engine/ui/Scale9Sprite.h"
#include "engine/ui/Sprite.h"

namespace {

const engine::Color3B kDimmed(102, 102, 102);
const engine::Color3B kUndimmed(255, 255, 255);

std::string formatted(const char* format, long value) {
    char text[64];
    // The formats use %d, so the long is narrowed to int to match; snprintf cuts anything beyond
    // the buffer.
    std::snprintf(text, sizeof text, format, static_cast<int>(value));
    return text;
}

}  // namespace

PresentCellNode* PresentCellNode::create() { return engine::create<PresentCellNode>(); }

PresentCellNode::PresentCellNode() {
    members_.add("faceIcon", faceIcon_)
        .add("button", button_)
        .add("nameLabel", nameLabel_)
        .add("bodyLabel", bodyLabel_)
        .add("createdAt", createdAt_);
}

bool PresentCellNode::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

void PresentCellNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) { members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__); }

long PresentCellNode::getElapsedSec(const Coupon* coupon) {
    return static_cast<long>(engine::clock::nowUnixSeconds() - coupon->createdAt);
}

std::string PresentCellNode::shortBody(const std::string& body) {
    const std::string cut = kiv::multiByteSubstring(body, 0, kBodyLength);
    // Compares bytes, not characters: a shorter cut means something was dropped. A body of 15
    // characters stays as it is, one of 16 becomes its first 15 plus "...".
    return cut.size() < body.size() ? cut + "..." : body;
}

std::string PresentCellNode::ageText(long elapsedSeconds) {
    // Whole units, rounded down: 86399 seconds give "23時間前", 86400 give "1日前", and anything under
    // an hour gives "0時間前".
    if (elapsedSeconds > kSecondsPerDay - 1) return formatted("%d日前", elapsedSeconds / kSecondsPerDay);
    return formatted("%d時間前", elapsedSeconds / kSecondsPerHour);
}

void PresentCellNode::setPresentInfo(const Coupon* coupon) {
    if (coupon == nullptr) return;
    if (nameLabel_ != nullptr) nameLabel_->setString(coupon->title);
    if (bodyLabel_ != nullptr) bodyLabel_->setString(shortBody(coupon->body));
    if (createdAt_ != nullptr) createdAt_->setString(ageText(getElapsedSec(coupon)));
}

void PresentCellNode::setReceived(bool received, bool dim) {
    received_ = received;
    // `dim` counts only for a received present. The other case sets white again, so a row that was
    // greyed before gets its full colour back.
    if (faceIcon_ != nullptr) faceIcon_->setColor(received && dim ? kDimmed : kUndimmed);
    if (received) {
        setButtonImages("images/presentCheckButton.png", "images/presentCheckButton_down.png");
    } else {
        setButtonImages("images/presentGetButton.png", "images/presentGetButton_down.png");
    }
}

void PresentCellNode::setButtonImages(const char* normal, const char* highlighted) {
    if (button_ == nullptr) return;
    // If an image yields no sprite, the button keeps the background it had for that state.
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(normal)) {
        button_->setBackgroundSpriteForState(sprite, engine::Control::State::NORMAL);
    }
    if (engine::Scale9Sprite* sprite = engine::Scale9Sprite::create(highlighted)) {
        button_->setBackgroundSpriteForState(sprite, engine::Control::State::HIGHLIGHTED);
    }
}
