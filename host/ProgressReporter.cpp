#include "host/ProgressReporter.h"

#include "engine/core/Node.h"
#include "engine/testing/Finders.h"

void ProgressReporter::update() {
    const engine::Node* label = engine::testing::findByMember("percentageLabel");
    if (label == nullptr) return;
    const std::string text = label->getTestText();
    if (text.empty() || text == lastText_) return;
    lastText_ = text;
    std::fprintf(out_, "progress: %s\n", text.c_str());
    std::fflush(out_);
}
