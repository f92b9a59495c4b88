#pragma once

#include "Classes/QVLayer.h"

class DungeonStaminaInfoLayer;
class DungeonStaminaInfoLayerDelegate;
class PopupLayerDelegate;

// What the entry screens share in answering /battle/entry and in waiting for a stamina refill:
// the statuses of the answer, the popups of the refusals that tell the player why, and the
// refill prompt opened above the screen. Main thread only.
class DungeonEntrySupport {
public:
    enum Status {
        kEntered = 1,
        kStaminaShort = -2,
        kResultPending = -3,
        kBattleFull = -5,
        kEventEnded = -6,
        kBattleEnded = -7,
    };
    // The children a stamina shortage clears before the prompt opens.
    static constexpr int kClearedOnStaminaShortTags[] = {2147483647, 2147483646};

    // For -5 and -7 (with the given tag) and -6 (tag 99900000): adds the popup reporting to the
    // delegate and answers true; false for any other status.
    static bool showPopup(QVLayer& screen, PopupLayerDelegate* delegate, int status, QVLayer::PopupTag battleEndedTag);
    // The prompt read from its layout and added to the screen; null (logged) when it cannot be read.
    static DungeonStaminaInfoLayer* openStaminaPrompt(QVLayer& screen, DungeonStaminaInfoLayerDelegate* delegate,
                                                      int zOrder, int tag);
    static void removeStaminaPrompt(DungeonStaminaInfoLayer* prompt);
    // The "Intro" of the screen and of its header.
    static void playIntro(QVLayer& screen, TitleHeader* header);
};
