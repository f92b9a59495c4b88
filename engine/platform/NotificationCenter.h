#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"

namespace engine {

// Named notifications delivered synchronously to member-function observers, in registration
// order. Targets are not retained; a destroyed Ref stops observing. Main thread only.
class NotificationCenter {
public:
    static NotificationCenter* getInstance();
    static void destroyInstance();

    // With a sender filter, only posts whose object is that sender reach the observer. A target
    // already observing the name is not added twice.
    void addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* senderFilter = nullptr);
    void removeObserver(Ref* target, const std::string& name);
    void removeAllObservers(Ref* target);
    void postNotification(const std::string& name, Ref* object = nullptr);

private:
    struct Observer {
        Ref* target;
        SEL_CallFuncO selector;
        std::string name;
        Ref* senderFilter;
        bool removed = false;
    };

    NotificationCenter();
    ~NotificationCenter();
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    static void forgetDestroyedRef(Ref* ref);
    template <typename Predicate>
    void removeWhere(Predicate predicate);

    std::vector<std::shared_ptr<Observer>> observers_;
};

}  // namespace engine
