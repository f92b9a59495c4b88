/*
 * Connects a guild screen to its bottom menu and page header, skipping whichever is null. With a
 * header, screen must not be null, because its page title is read.
 */
#include "Classes/Guild/GuildScreenFrame.h"

#include "Classes/MainMenuLayer.h"
#include "Classes/QVLayer.h"
#include "Classes/TitleHeader.h"

void GuildScreenFrame::setUp(QVLayer* screen, MainMenuLayer* menu, TitleHeader* header, engine::SEL_CallFunc back) {
    if (menu != nullptr) {
        menu->setSelectedMenu(MainMenuLayer::Team);
        menu->setOutroDoer(screen);
        menu->setSelectedMenuEnabled(true);
    }
    if (header != nullptr) {
        header->setTitle(screen->getPageTitle());
        header->setCallback(screen, back);
    }
}
