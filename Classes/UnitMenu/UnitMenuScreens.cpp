/*
 * Prepares the bottom menu for a units screen; a null menu is left alone.
 */
#include "Classes/UnitMenu/UnitMenuScreens.h"

#include "Classes/MainMenuLayer.h"

namespace kiv {

void embedUnitsMenu(MainMenuLayer* menu, OutroDoer* screen) {
    if (menu == nullptr) return;
    menu->setSelectedMenu(MainMenuLayer::Monster);
    menu->setOutroDoer(screen);
    menu->setSelectedMenuEnabled(true);
}

}  // namespace kiv
