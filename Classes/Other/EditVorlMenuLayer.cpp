/*
 * Lists the stored phrases and opens the chosen one for editing. Loading binds numbered labels and
 * buttons and fills the labels from the save data. A pushed button is matched to its index, which
 * is kept in selectedIndex_ while the outro runs and is then handed to the newly built input page.
 */
#include "Classes/Other/EditVorlMenuLayer.h"

#include "Classes/ControlHandlerTable.h"
#include "Classes/KivScene.h"
#include "Classes/LayoutNames.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/Other/EditVorlInputLayer.h"
#include "Classes/Other/OthersPageFrame.h"
#include "Classes/TitleHeader.h"
#include "engine/base/Create.h"
#include "engine/ui/ControlButton.h"
#include "engine/ui/Label.h"

namespace {

constexpr const char* kPageTitle = "ヴォール設定";

}  // namespace

EditVorlMenuLayer* EditVorlMenuLayer::create() { return engine::create<EditVorlMenuLayer>(); }

EditVorlMenuLayer::EditVorlMenuLayer() {
    members_.add("titleHeader", titleHeader).add("mainMenu", mainMenu_);
    // Layout names count from 1 and the arrays from 0: i = 0 binds "label1" and "btn1", i = 5
    // binds "label6" and "btn6".
    for (int i = 0; i < kPhraseCount; ++i) {
        const std::string number = std::to_string(i + 1);
        members_.add("label" + number, labels_[static_cast<std::size_t>(i)]);
        members_.add("btn" + number, buttons_[static_cast<std::size_t>(i)]);
    }
}

std::string EditVorlMenuLayer::getPageTitle() { return kPageTitle; }

bool EditVorlMenuLayer::onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName,
                                                  engine::Node* node) {
    return target == this && members_.assign(memberName, node);
}

std::function<void(engine::Ref*, engine::Control::EventType)> EditVorlMenuLayer::onResolveCCBCCControlSelector(
    engine::Ref* target, const std::string& name) {
    if (target != this) return {};
    static const kiv::ControlHandlerEntry<EditVorlMenuLayer> handlers[] = {
        {"onEditPushed", &EditVorlMenuLayer::onEditPushed},
    };
    return kiv::controlHandlerNamed(this, name, handlers);
}

void EditVorlMenuLayer::onNodeLoaded(engine::Node*, engine::NodeLoader*) {
    members_.checkAll(kSource, __PRETTY_FUNCTION__, __LINE__);
    kiv::SaveDataManager* settings = kiv::SaveDataManager::getInstance();
    for (int i = 0; i < kPhraseCount; ++i) {
        engine::Label* label = labels_[static_cast<std::size_t>(i)];
        // A label missing from the layout is skipped, so the other phrases still appear.
        if (label != nullptr) label->setString(settings->getMyVorl(i));
    }
    OthersPageFrame::setUp(this, mainMenu_, titleHeader, callfunc_selector(EditVorlMenuLayer::onBackPushed));
}

// All edit buttons share this handler, so the sender tells which phrase is meant. A sender that is
// none of the bound buttons starts nothing.
void EditVorlMenuLayer::onEditPushed(engine::Ref* sender, engine::Control::EventType) {
    for (int i = 0; i < kPhraseCount; ++i) {
        if (buttons_[static_cast<std::size_t>(i)] != sender) continue;
        // Stored first because the outro callback takes no arguments and reads the index from
        // here.
        selectedIndex_ = i;
        outroWithCallback(this, callfunc_selector(EditVorlMenuLayer::transitionToInputVorl));
        return;
    }
}

void EditVorlMenuLayer::transitionToInputVorl() {
    // The page is built here instead of being opened by name alone, so that setIndex can load the
    // phrase before the page is shown.
    engine::Node* node = kiv::createNodeFromCCB(LayoutNames::EditVorlInputLayer);
    if (auto* input = dynamic_cast<EditVorlInputLayer*>(node)) input->setIndex(selectedIndex_);
    kiv::transitionTo(node, LayoutNames::EditVorlInputLayer);
}

void EditVorlMenuLayer::onBackPushed() {
    outroWithCallback(this, callfunc_selector(EditVorlMenuLayer::transitionToOthersMenu));
}

void EditVorlMenuLayer::transitionToOthersMenu() { kiv::transitionTo(LayoutNames::OthersMenuLayer); }
