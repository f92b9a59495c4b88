/*
 * Fills the body of the notice in two stages. Loading the layout binds three labels and hides the
 * one for the fetched text; updateView later sets that text, makes the layer tall enough, stacks
 * the labels downwards and shows the hidden one. The height has to be settled before the stacking,
 * because the first label is placed from the layer's top edge.
 */
#include "Classes/Maintenance/MaintenanceContentLayer.h"

#include <cmath>

#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "engine/base/Create.h"
#include "engine/ui/Label.h"

MaintenanceContentLayer* MaintenanceContentLayer::create() { return engine::create<MaintenanceContentLayer>(); }

bool MaintenanceContentLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                        engine::Node* node) {
    if (target != this) return false;
    if (memberName == "fixedContentBlack") return KIV_BIND_MEMBER_OF_KIND(fixedContentBlack_, node, "fixedContentBlack");
    if (memberName == "fixedContentRed") return KIV_BIND_MEMBER_OF_KIND(fixedContentRed_, node, "fixedContentRed");
    if (memberName == "variableContent") return KIV_BIND_MEMBER_OF_KIND(variableContent_, node, "variableContent");
    return false;
}

void MaintenanceContentLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(fixedContentBlack_, "fixedContentBlack");
    KIV_CHECK_LAYOUT_MEMBER(fixedContentRed_, "fixedContentRed");
    KIV_CHECK_LAYOUT_MEMBER(variableContent_, "variableContent");
    if (fixedContentBlack_ != nullptr) fixedContentBlack_->setVisible(true);
    if (fixedContentRed_ != nullptr) fixedContentRed_->setVisible(true);
    if (variableContent_ != nullptr) variableContent_->setVisible(false);
}

void MaintenanceContentLayer::updateView(const std::string& content) {
    // With even one label missing, nothing is changed and the text stays hidden.
    if (variableContent_ == nullptr || fixedContentBlack_ == nullptr || fixedContentRed_ == nullptr) return;
    variableContent_->setString(content);
    // Measured after the text is set, since the height depends on it. The label's bottom lies at
    // its y minus its height, so a negative result is how far it hangs below the layer: y 200 and
    // height 260 give -60, and a layer 400 tall becomes 460. A shorter text does not shrink the
    // layer again.
    const float overflow = variableContent_->getPositionY() - variableContent_->getContentSize().height;
    if (overflow < 0) {
        const engine::Size own = getContentSize();
        setContentSize(engine::Size(own.width, own.height + std::fabs(overflow)));
    }
    fixedContentBlack_->setPositionY(getContentSize().height - kTopMargin);
    // Each text hangs below the one before it.
    fixedContentRed_->setPositionY(fixedContentBlack_->getPositionY() - fixedContentBlack_->getContentSize().height);
    variableContent_->setPositionY(fixedContentRed_->getPositionY() - fixedContentRed_->getContentSize().height);
    variableContent_->setVisible(true);
}
