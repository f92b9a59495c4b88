#pragma once

#include "engine/base/Ref.h"

class MainMenuLayer;
class QVLayer;
class TitleHeader;

// What a guild screen sets up once its layout has loaded: the bottom menu marks the guild entry,
// waits for the screen's outro and keeps that entry tappable; the page header shows the screen's
// page title and its back button calls the screen's back handler. Either member may be missing.
class GuildScreenFrame {
public:
    static void setUp(QVLayer* screen, MainMenuLayer* menu, TitleHeader* header, engine::SEL_CallFunc back);
};
