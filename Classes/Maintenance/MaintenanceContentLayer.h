#pragma once

#include <string>

#include "Classes/QVLayer.h"

namespace engine {
class Label;
}

// The scrolled body of the maintenance notice: two fixed texts of the layout, then the notice's
// own text, which the layer grows to hold. The labels hang from their top (anchor y 1). Main
// thread only.
class MaintenanceContentLayer : public QVLayer {
public:
    static constexpr float kTopMargin = 10;

    static MaintenanceContentLayer* create();

    // Puts the content below the fixed texts, growing this layer by what it overflows.
    void updateView(const std::string& content);

    bool onAssignCCBMemberVariable(engine::Ref* target, const std::string& memberName, engine::Node* node) override;
    // Shows the fixed texts; the variable one waits for the content.
    void onNodeLoaded(engine::Node* node, engine::NodeLoader* loader) override;

private:
    engine::Label* fixedContentBlack_ = nullptr;
    engine::Label* fixedContentRed_ = nullptr;
    engine::Label* variableContent_ = nullptr;
};
