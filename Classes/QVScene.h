#pragma once

#include <deque>

#include "Classes/BackKeyListener.h"
#include "engine/core/KeyCode.h"
#include "engine/core/Scene.h"

namespace engine {
class Event;
}

// The scene that holds a screen, with the stack of back-key handlers of what is shown in it. The
// back key (on release) calls the handler on top.
//
// Each entry remembers who pushed it, so that a screen leaving out of order takes its own entry
// off the stack and never leaves a handler of a destroyed screen on top. The owner is an identity
// only; the scene never uses it otherwise.
class QVScene : public engine::Scene {
public:
    // Null when the scene cannot be initialised.
    static QVScene* create();

    bool init() override;
    void onEnter() override;

    void pushBackKeyListener(const kiv::BackKeyListener& listener, const void* owner = nullptr);
    // Removes the top entry; nothing when the stack is empty.
    void popBackKeyListener();
    // Removes the topmost entry pushed by `owner`; nothing when it has none.
    void popBackKeyListener(const void* owner);
    std::size_t getBackKeyListenerCount() const { return backKeyListeners.size(); }
    // True while the handler on top holds no function (the activity indicator's), so that the back
    // key does nothing.
    bool isBackKeySwallowed() const { return !backKeyListeners.empty() && !backKeyListeners.back().listener; }

    void onKeyReleased(engine::KeyCode code, engine::Event* event);

private:
    struct Entry {
        kiv::BackKeyListener listener;
        const void* owner = nullptr;
    };

    std::deque<Entry> backKeyListeners;
};
