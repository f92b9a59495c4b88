/*
 * Binds the frame's layout nodes by name, then switches them to their login bonus state. A screen
 * passes names to assign while its layout loads and calls finishLoading afterwards, when the
 * pointers are filled in.
 */
#include "Classes/Home/LoginBonusFrame.h"

#include "Classes/LayoutMemberCheck.h"
#include "Classes/LayoutMemberKind.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/MainStatusBar.h"
#include "Classes/TitleHeader.h"
#include "engine/ui/Label.h"

// The header is a reference to the screen's own pointer, so a match writes straight into that
// field. An unknown name gives false.
bool LoginBonusFrame::assign(const std::string& memberName, engine::Node* node, TitleHeader*& header) {
    if (memberName == "mainMenu") return kiv::assignMember(mainMenu_, node);
    if (memberName == "mainStatusBar") return kiv::assignMember(mainStatusBar_, node);
    if (memberName == "explainLabel") return kiv::assignMember(explainLabel_, node);
    if (memberName == "titleHeader") return kiv::assignMember(header, node);
    return false;
}

void LoginBonusFrame::finishLoading(const char* sourceFile, TitleHeader* header, const std::string& pageTitle) {
    KIV_CHECK_LAYOUT_MEMBER_OF(sourceFile, mainMenu_, "mainMenu");
    KIV_CHECK_LAYOUT_MEMBER_OF(sourceFile, mainStatusBar_, "mainStatusBar");
    KIV_CHECK_LAYOUT_MEMBER_OF(sourceFile, explainLabel_, "explainLabel");
    KIV_CHECK_LAYOUT_MEMBER_OF(sourceFile, header, "titleHeader");
    // Each step has its own null test, so one null member skips just its own step.
    if (mainMenu_ != nullptr) mainMenu_->setEnableMenu(false);
    if (mainStatusBar_ != nullptr) mainStatusBar_->setEnabled(false);
    if (explainLabel_ != nullptr) explainLabel_->setVisible(true);
    if (header != nullptr) header->setTitle(pageTitle);
}
