#pragma once

#include <string>

#include "engine/base/Ref.h"

namespace engine {
class ControlButton;
}  // namespace engine

class MainMenuLayer;
class QVLayer;
class TitleHeader;

// What every guild screen does with its frame: the bottom menu marks the guild entry, keeps it
// tappable (unless told otherwise) and waits for the screen's outro; the header shows the page
// title and calls the screen's back step. The screen's own confirmation and result popups are timelines of its
// layout. Main thread only.
class TeamScreenFrame {
public:
    // Told when the word filter refuses a guild text.
    static constexpr const char* kForbiddenWordMessage = "コメントにNGワードが含まれています。";

    // Either part may be missing from a layout.
    static void setUp(QVLayer* screen, MainMenuLayer* mainMenu, TitleHeader* header, engine::SEL_CallFunc back,
                      bool entryTappable = true);
    // Makes the screen the delegate of its layout's timelines and runs the named one; a layout
    // without it reports it ended at once, so the screen never waits for it.
    static void playTimeline(QVLayer* screen, const std::string& name);
    // No timeline of the screen's layout is running.
    static bool isIdle(const QVLayer* screen);
    // Forgets the screen as the delegate of its layout's timelines.
    static void releaseTimelines(QVLayer* screen);
    // The same title in the normal, highlighted, disabled and selected states.
    static void setTitleForAllStates(engine::ControlButton* button, const std::string& title);
};
