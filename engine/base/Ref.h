#pragma once

namespace engine {

// Reference-counted base of every engine object. The count starts at 1; release() deletes the
// object when it reaches 0. Main thread only.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    // Adds one entry to the current autorelease pool; each entry releases once when it drains.
    Ref* autorelease();
    unsigned getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;

private:
    unsigned referenceCount_ = 1;
};

// Called from ~Ref with the dying object, so that the scheduler, the action manager and the
// notification centre can forget it. Registering the same hook twice has no effect.
using RefDestructionHook = void (*)(Ref*);
void addRefDestructionHook(RefDestructionHook hook);

// Member-function callback types used by the scheduler, actions, menus and notifications.
using SEL_SCHEDULE = void (Ref::*)(float);
using SEL_CallFunc = void (Ref::*)();
using SEL_CallFuncN = void (Ref::*)(class Node*);
using SEL_CallFuncO = void (Ref::*)(Ref*);
using SEL_MenuHandler = void (Ref::*)(Ref*);

}  // namespace engine

#define schedule_selector(selector) static_cast<engine::SEL_SCHEDULE>(&selector)
#define callfunc_selector(selector) static_cast<engine::SEL_CallFunc>(&selector)
#define callfuncN_selector(selector) static_cast<engine::SEL_CallFuncN>(&selector)
#define callfuncO_selector(selector) static_cast<engine::SEL_CallFuncO>(&selector)
#define menu_selector(selector) static_cast<engine::SEL_MenuHandler>(&selector)
