#include "Classes/MainMenuLayer.h"

#include "Classes/QVLogger.h"
#include "engine/base/Create.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"

MainMenuLayer* MainMenuLayer::create() { return engine::create<MainMenuLayer>(); }

void MainMenuLayer::setEnableMenu(bool enabled) {
    QVLogger::log(QVLogger::Debug, "%s:%d %d", __PRETTY_FUNCTION__, __LINE__, enabled ? 1 : 0);
    if (menu_ != nullptr) menu_->setEnabled(enabled);
    setEnableAllMenuItems(enabled);
}

void MainMenuLayer::setEnableAllMenuItems(bool enabled) {
    if (menu_ == nullptr) return;
    for (engine::Node* child : menu_->getChildren()) {
        if (auto* item = dynamic_cast<engine::MenuItem*>(child)) item->setEnabled(enabled);
    }
}

bool MainMenuLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "menu") return false;
    menu_ = dynamic_cast<engine::Menu*>(node);
    return menu_ != nullptr;
}
