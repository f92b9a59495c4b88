#pragma once

class MainMenuLayer;
class OutroDoer;

namespace kiv {

// What every guild screen does with its bottom menu once its layout has loaded: the guild entry
// selected and kept tappable, the screen the doer of the menu's outro. Nothing without a menu.
void selectGuildMenu(MainMenuLayer* menu, OutroDoer* screen);

}  // namespace kiv
