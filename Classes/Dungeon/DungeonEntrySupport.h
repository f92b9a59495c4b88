#pragma once

#include <functional>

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

    // The answer of /battle/entry: 1 enters; -2 clears the children tagged 2147483647 and
    // 2147483646 and opens the refill prompt; -3 leads to the result screens; -5 and -7 (with the
    // given tag) and -6 (tag 99900000) show a popup reporting to the delegate; any other status
    // leads to the area selection.
    static void answer(QVLayer& screen, PopupLayerDelegate* delegate, int status, QVLayer::PopupTag battleEndedTag,
                       const std::function<void()>& enter, const std::function<void()>& openStaminaPrompt);
    // A failed entry: the screen's "Intro" again, the indicator gone, touch on and the
    // connection-error popup.
    static void showFailure(QVLayer& screen, TitleHeader* header, HomeApiAccessor* accessor);
    // The prompt read from its layout and added to the screen; null (logged) when it cannot be read.
    static DungeonStaminaInfoLayer* openStaminaPrompt(QVLayer& screen, DungeonStaminaInfoLayerDelegate* delegate,
                                                      int zOrder, int tag);
    // A cancelled or failed refill: the prompt removed, the screen's touch on and its "Intro".
    static void closeStaminaPrompt(QVLayer& screen, TitleHeader* header, DungeonStaminaInfoLayer* prompt);
    // The prompt removed on the way to the shop.
    static void leaveForShop(DungeonStaminaInfoLayer* prompt);
    // The "Intro" of the screen and of its header.
    static void playIntro(QVLayer& screen, TitleHeader* header);
    // The prompt hidden and taken out of the screen.
    static void removeStaminaPrompt(DungeonStaminaInfoLayer* prompt);
};
