/*
 * Fills one tip page with its texts and picture. The layout reader binds the label and the sprite
 * by name, and the pager's builder then calls the setters. The setters do not remember their
 * values, so a call made before the members are bound has no lasting effect.
 */
#include "Classes/Login/AssetDownloadPagingContentNode.h"

#include "Classes/KivUtils.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/SpriteFrame.h"

AssetDownloadPagingContentNode* AssetDownloadPagingContentNode::create() {
    return engine::create<AssetDownloadPagingContentNode>();
}

void AssetDownloadPagingContentNode::setTitle(const std::string& title) {
    if (titleLabel_ != nullptr) titleLabel_->setString(title);
}

void AssetDownloadPagingContentNode::setImage(const std::string& path) {
    engine::SpriteFrame* frame = kiv::createSpriteFrame(path);
    // Both tests are needed: the sprite is null if the layout lacked it or had another kind of
    // node, and the frame is null if it could not be made.
    if (explanationImage_ != nullptr && frame != nullptr) explanationImage_->setSpriteFrame(frame);
}

bool AssetDownloadPagingContentNode::onAssignMember(engine::Ref* target, const std::string& memberName,
                                                    engine::Node* node) {
    // Names meant for another target are declined, so that only this page's own members are bound.
    if (target != this) return false;
    if (memberName == "titleLabel") return KIV_BIND_MEMBER_OF_KIND(titleLabel_, node, "titleLabel");
    if (memberName == "explanationImage") return KIV_BIND_MEMBER_OF_KIND(explanationImage_, node, "explanationImage");
    return false;
}

void AssetDownloadPagingContentNode::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(titleLabel_, "titleLabel");
    KIV_CHECK_LAYOUT_MEMBER(explanationImage_, "explanationImage");
}
