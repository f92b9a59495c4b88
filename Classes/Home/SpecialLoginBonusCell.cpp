/*
 * Fills one reward row whose icon and label come from the layout. The setters do nothing for a
 * member that is still null, so they take effect only after the layout has bound it.
 */
#include "Classes/Home/SpecialLoginBonusCell.h"

#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"

namespace {

constexpr const char* kSourceFile = "jni/../../Classes/Home/SpecialLoginBonusCell";

}  // namespace

SpecialLoginBonusCell* SpecialLoginBonusCell::create() { return engine::create<SpecialLoginBonusCell>(); }

bool SpecialLoginBonusCell::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    // Names meant for another target are refused, even when they match a member here.
    if (target != this) return false;
    if (memberName == "icon") return kiv::assignMember(icon_, node);
    if (memberName == "label") return kiv::assignMember(label_, node);
    return false;
}

void SpecialLoginBonusCell::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, icon_, "icon");
    KIV_CHECK_LAYOUT_MEMBER_OF(kSourceFile, label_, "label");
}

void SpecialLoginBonusCell::setIcon(engine::Sprite* sprite) {
    if (sprite == nullptr || icon_ == nullptr) return;
    // The rectangle must go with the texture, because the sprite may show just a part of a larger
    // image.
    icon_->setTexture(sprite->getTexture());
    icon_->setTextureRect(sprite->getTextureRect());
}

void SpecialLoginBonusCell::setDescription(const std::string& text) {
    if (label_ != nullptr) label_->setString(text);
}

void SpecialLoginBonusCell::setVisibleToIcon(bool visible) {
    if (icon_ != nullptr) icon_->setVisible(visible);
    // The x is absolute, so repeated calls do not add up: hiding the icon takes the label from 84
    // to 40.
    if (label_ != nullptr) label_->setPositionX(visible ? kLabelXWithIcon : kLabelXWithoutIcon);
}
