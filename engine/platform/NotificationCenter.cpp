/*
 * Delivers named notifications by walking a copy of the observer list, whose entries are shared
 * with the list itself. Removal therefore does two things: it sets the entry's removed flag, which
 * a post in progress sees through its copy, and it erases the entry from the list. Targets are raw
 * pointers, so a hook on Ref destruction removes a dead target's observers.
 */
#include "engine/platform/NotificationCenter.h"

#include <algorithm>

#include "engine/base/MainThread.h"
#include "engine/base/SingletonRegistry.h"

namespace engine {
namespace {

NotificationCenter* instance = nullptr;

}  // namespace

NotificationCenter* NotificationCenter::getInstance() {
    if (instance == nullptr) {
        instance = new NotificationCenter();
        SingletonRegistry::add("NotificationCenter", &NotificationCenter::destroyInstance);
    }
    return instance;
}

void NotificationCenter::destroyInstance() {
    delete instance;
    instance = nullptr;
    SingletonRegistry::remove("NotificationCenter");
}

NotificationCenter::NotificationCenter() { addRefDestructionHook(&NotificationCenter::forgetDestroyedRef); }

NotificationCenter::~NotificationCenter() {
    // A post in progress keeps its copy; nothing in it may run any more.
    for (const auto& observer : observers_) observer->removed = true;
}

// The destructor does not withdraw the hook, so this can run with no instance. Going through
// getInstance() would create one here.
void NotificationCenter::forgetDestroyedRef(Ref* ref) {
    if (instance != nullptr) instance->removeAllObservers(ref);
}

template <typename Predicate>
void NotificationCenter::removeWhere(Predicate predicate) {
    // Runs for every destroyed Ref: no allocation, and no erase unless something matched.
    bool matched = false;
    for (const auto& observer : observers_) {
        if (predicate(*observer)) observer->removed = matched = true;
    }
    if (!matched) return;
    observers_.erase(std::remove_if(observers_.begin(), observers_.end(), [](const auto& o) { return o->removed; }),
                     observers_.end());
}

// Target and name alone decide what is a duplicate: a second call with another selector or sender
// filter is ignored, and the first registration stands.
void NotificationCenter::addObserver(Ref* target, SEL_CallFuncO selector, const std::string& name, Ref* senderFilter) {
    ENGINE_ASSERT_MAIN_THREAD();
    if (target == nullptr || selector == nullptr) return;
    const bool alreadyObserving = std::any_of(observers_.begin(), observers_.end(), [&](const auto& o) {
        return o->target == target && o->name == name;
    });
    if (alreadyObserving) return;
    observers_.push_back(std::make_shared<Observer>(Observer{target, selector, name, senderFilter}));
}

void NotificationCenter::removeObserver(Ref* target, const std::string& name) {
    ENGINE_ASSERT_MAIN_THREAD();
    removeWhere([&](const Observer& o) { return o.target == target && o.name == name; });
}

void NotificationCenter::removeAllObservers(Ref* target) {
    removeWhere([&](const Observer& o) { return o.target == target; });
}

void NotificationCenter::postNotification(const std::string& name, Ref* object) {
    ENGINE_ASSERT_MAIN_THREAD();
    // Observers may add or remove others while being called, which would invalidate iteration over
    // observers_. One added during the post is first reached by the next post.
    const std::vector<std::shared_ptr<Observer>> snapshot = observers_;
    for (const auto& observer : snapshot) {
        // The flag is checked just before each call, because an earlier observer may have
        // destroyed this target.
        if (observer->removed || observer->name != name) continue;
        if (observer->senderFilter != nullptr && observer->senderFilter != object) continue;
        (observer->target->*(observer->selector))(object);
    }
}

}  // namespace engine
