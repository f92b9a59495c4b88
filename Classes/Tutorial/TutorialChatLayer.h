#pragma once

#include "Classes/Chat/ChatLayer.h"

// The chat window of the tutorial's screens: the regular window's layout read through the
// tutorial's loader library, and inert. It binds its members but sets nothing up, and entering
// a scene starts nothing, not even its children: no chat connection, no tab, no text box, no
// touch, no action. Main thread only.
class TutorialChatLayer : public ChatLayer {
public:
    static TutorialChatLayer* create();
    ~TutorialChatLayer() override = default;

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;
    void onEnter() override;
};
