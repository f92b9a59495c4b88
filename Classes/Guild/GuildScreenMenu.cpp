/*
 * Gives the bottom menu the state guild screens share, with the screen as outro doer.
 */
#include "Classes/Guild/GuildScreenMenu.h"

#include "Classes/MainMenuLayer.h"

namespace kiv {

void selectGuildMenu(MainMenuLayer* menu, OutroDoer* screen) {
    if (menu == nullptr) return;
    menu->setSelectedMenu(MainMenuLayer::Team);
    menu->setOutroDoer(screen);
    menu->setSelectedMenuEnabled(true);
}

}  // namespace kiv
