#pragma once

#include <string>

#include "Classes/QVLayer.h"

// The maintenance notice (layout "MaintenanceCCB/MaintenanceInfoLayer"), shown when the game
// server answers 503. Its environment chooses the folder of the static pages server that holds
// the notice's text.
class MaintenanceInfoLayer : public QVLayer {
public:
    // Any nonzero value is production.
    enum MaintenanceEnvironment : int { Development = 0, Production = 1 };

    static MaintenanceInfoLayer* create();
    // Reads the layout and stores the environment; null when the layout does not yield a
    // MaintenanceInfoLayer.
    static MaintenanceInfoLayer* createWithEnvironment(MaintenanceEnvironment environment);

    void setEnvironment(MaintenanceEnvironment environment) { environment_ = environment; }
    MaintenanceEnvironment getEnvironment() const { return environment_; }
    // Where the notice returns to.
    const std::string& getNextLayoutName() const { return nextLayoutName_; }

    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    std::string nextLayoutName_ = "HomeCCB/HomeLayer";
    MaintenanceEnvironment environment_ = Development;
};
