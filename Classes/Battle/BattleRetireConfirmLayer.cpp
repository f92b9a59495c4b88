/*
 * Runs the retire question's two buttons and its touch blocking. The layout loader assigns the
 * menu and resolves the button names, then onNodeLoaded registers the touch listener. Both buttons
 * hide the layer, but just OK goes on to the stored callback.
 */
#include "Classes/Battle/BattleRetireConfirmLayer.h"

#include "Classes/KivSound.h"
#include "Classes/LayoutMemberCheck.h"
#include "Classes/SoundNames.h"
#include "engine/base/Create.h"
#include "engine/ui/LayerTouchListener.h"
#include "engine/ui/Menu.h"

BattleRetireConfirmLayer* BattleRetireConfirmLayer::create() { return engine::create<BattleRetireConfirmLayer>(); }

void BattleRetireConfirmLayer::onOkButtonTapped(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setVisible(false);
    // Runs after hiding, so a callback that shows the layer again is not undone. Calling an empty
    // std::function would throw, hence the test.
    if (retireCallback) retireCallback();
}

void BattleRetireConfirmLayer::onCancelButtonTapped(engine::Ref*) {
    kiv::playSoundEffect(SoundNames::SE_YES, false);
    setVisible(false);
}

// A hidden layer stays registered, so it must refuse touches here to let them reach what lies
// below.
bool BattleRetireConfirmLayer::onTouchBegan(engine::Touch*, engine::Event*) { return isVisibleInTree(); }

std::function<void(engine::Ref*)> BattleRetireConfirmLayer::onResolveMenuSelector(engine::Ref* target,
                                                                                  const std::string& name) {
    if (target != this) return {};
    // The lambda holds a plain this, so the layer must outlive the menu item that calls it.
    if (name == "onOkButtonTapped") return [this](engine::Ref* sender) { onOkButtonTapped(sender); };
    if (name == "onCancelButtonTapped") return [this](engine::Ref* sender) { onCancelButtonTapped(sender); };
    return {};
}

bool BattleRetireConfirmLayer::onAssignMember(engine::Ref* target, const std::string& memberName, engine::Node* node) {
    if (target != this || memberName != "confirmMenu") return false;
    return (confirmMenu = dynamic_cast<engine::Menu*>(node)) != nullptr;
}

void BattleRetireConfirmLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    KIV_CHECK_LAYOUT_MEMBER(confirmMenu, "confirmMenu");
    engine::addLayerTouchListener(this);
}
