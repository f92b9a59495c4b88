#pragma once

#include <string>

namespace engine {
class Label;
class Node;
}  // namespace engine

class MainMenuLayer;
class MainStatusBar;
class TitleHeader;

// What both login bonus screens bind and set up once their layout has loaded: the bottom menu and
// the shop button off, so that the player can only go on with OK, the explanation shown and the
// page title in the header. Main thread only.
class LoginBonusFrame {
public:
    // Takes the frame's members; the header goes to the screen's own field.
    bool assign(const std::string& memberName, engine::Node* node, TitleHeader*& header);
    void finishLoading(const char* sourceFile, TitleHeader* header, const std::string& pageTitle);

private:
    MainMenuLayer* mainMenu_ = nullptr;  // members from the layout
    MainStatusBar* mainStatusBar_ = nullptr;
    engine::Label* explainLabel_ = nullptr;
};
