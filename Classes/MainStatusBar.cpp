#include "Classes/MainStatusBar.h"

#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/ui/Control.h"
#include "engine/ui/MenuItem.h"

MainStatusBar* MainStatusBar::create() { return engine::create<MainStatusBar>(); }

void MainStatusBar::setEnabled(bool enabled) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, enabled ? 1 : 0);
    disabled_ = !enabled;
    applyToShopButton();
}

void MainStatusBar::applyToShopButton() {
    if (auto* item = dynamic_cast<engine::MenuItem*>(shopButton_)) item->setEnabled(!disabled_);
    if (auto* control = dynamic_cast<engine::Control*>(shopButton_)) control->setEnabled(!disabled_);
}

bool MainStatusBar::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "shopButton") return false;
    const bool isButton =
        dynamic_cast<engine::MenuItem*>(node) != nullptr || dynamic_cast<engine::Control*>(node) != nullptr;
    if (!isButton) return false;
    shopButton_ = node;
    // A bar disabled before its layout finished keeps its button off.
    if (disabled_) applyToShopButton();
    return true;
}
