/*
 * Static helpers, without state of their own, that give pages a common frame, label shadow and
 * text clean-up.
 */
#include "Classes/Other/OthersPageFrame.h"

#include "Classes/KivUtils.h"
#include "Classes/MainMenuLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/TitleHeader.h"
#include "engine/ui/Label.h"

void OthersPageFrame::setUp(QVLayer* page, MainMenuLayer* mainMenu, TitleHeader* header, engine::SEL_CallFunc back) {
    if (mainMenu != nullptr) {
        mainMenu->setSelectedMenu(MainMenuLayer::Others);
        mainMenu->setSelectedMenuEnabled(true);
        mainMenu->setOutroDoer(page);
    }
    if (header != nullptr) {
        header->setTitle(page->getPageTitle());
        header->setCallback(page, back);
    }
}

void OthersPageFrame::shade(engine::Label* label) {
    // The shadow falls 2.8 to the right and 2.8 down, in black at alpha 81 of 255, about 32
    // percent.
    if (label != nullptr) kiv::setShadow(label, engine::Size(2.8f, -2.8f), engine::Color4B(0, 0, 0, 81));
}

std::string OthersPageFrame::cleanedEntry(const std::string& typed, int maxLength) {
    const std::string cleaned = kiv::validateText(typed, maxLength);
    // Only the plain space counts as blank: three spaces give an empty string, while spaces around
    // other characters stay as validateText left them.
    return cleaned.find_first_not_of(' ') == std::string::npos ? std::string() : cleaned;
}
