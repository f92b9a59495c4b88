#pragma once

class MainMenuLayer;
class OutroDoer;

namespace kiv {

// What the screens below the units menu set on their bottom menu: the units entry selected and
// tappable again (it leads back to the units menu), the screen playing its outro before a move.
void embedUnitsMenu(MainMenuLayer* menu, OutroDoer* screen);

}  // namespace kiv
