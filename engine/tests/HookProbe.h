/*
 * Wraps a node or scene type so that each hook appends a line to a caller's journal and then runs
 * the base behaviour. The line goes in first, so it precedes whatever the base does in that hook,
 * including lines other probes add meanwhile. The journal is borrowed and must outlive the probe,
 * because the destructor writes to it too.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/base/Create.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"

// Nodes and scenes that write each entry/exit hook, cleanup and their destruction into a shared
// journal as "name:hook", so tests can compare whole sequences.
namespace coretest {

using Journal = std::vector<std::string>;

template <class Base>
class Probe : public Base {
public:
    bool init(Journal* journal, const std::string& name) {
        if (!Base::init()) return false;
        // Set only once the base has initialised, so a probe whose init failed stays silent, even
        // in its destructor.
        journal_ = journal;
        this->setName(name);
        return true;
    }
    ~Probe() override { note("released"); }

    void onEnter() override {
        note("enter");
        Base::onEnter();
    }
    void onEnterTransitionDidFinish() override {
        note("enterDone");
        Base::onEnterTransitionDidFinish();
    }
    void onExitTransitionDidStart() override {
        note("exitStart");
        Base::onExitTransitionDidStart();
    }
    void onExit() override {
        note("exit");
        Base::onExit();
    }
    void cleanup() override {
        note("cleanup");
        Base::cleanup();
    }

private:
    void note(const char* hook) {
        if (journal_ != nullptr) journal_->push_back(this->getName() + ":" + hook);
    }

    Journal* journal_ = nullptr;
};

using ProbeNode = Probe<engine::Node>;
using ProbeScene = Probe<engine::Scene>;

inline ProbeNode* probeNode(Journal& journal, const std::string& name) {
    return engine::create<ProbeNode>(&journal, name);
}

inline ProbeScene* probeScene(Journal& journal, const std::string& name) {
    return engine::create<ProbeScene>(&journal, name);
}

}  // namespace coretest
