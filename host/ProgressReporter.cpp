/*
 * Follows one label from frame to frame: finds and retains it when none is held, prints changed
 * text, and releases it once it stops running, so that the next update searches anew.
 */
#include "host/ProgressReporter.h"

#include "engine/core/Node.h"
#include "engine/testing/Finders.h"

// Balances the retain in update when a label is still held.
ProgressReporter::~ProgressReporter() {
    if (label_ != nullptr) label_->release();
}

void ProgressReporter::update() {
    if (label_ == nullptr) {
        label_ = engine::testing::findByMember("percentageLabel");
        if (label_ == nullptr) return;
        label_->retain();
    }
    const std::string text = label_->getTestText();
    if (!text.empty() && text != lastText_) {
        lastText_ = text;
        std::fprintf(out_, "progress: %s\n", text.c_str());
        std::fflush(out_);
    }
    if (!label_->isRunning()) {
        label_->release();
        label_ = nullptr;
    }
}
