#include "Classes/Battle/CountableLabelBMFont.h"

#include <cstdio>

#include "engine/base/Create.h"

namespace {

// Frame times add up in float; a count due at its duration must not wait a frame for rounding.
constexpr float kDueTolerance = 1e-6f;

}  // namespace

CountableLabelBMFont* CountableLabelBMFont::create(const std::string& fontFile) {
    return engine::create<CountableLabelBMFont>(fontFile);
}

bool CountableLabelBMFont::init(const std::string& fontFile) {
    return initWithBitmapFont(fontFile, "", engine::TextHAlignment::LEFT, 0);
}

void CountableLabelBMFont::setNumber(int number) {
    char text[64];
    std::snprintf(text, sizeof text, numberFormat.c_str(), number);
    setString(text);
}

void CountableLabelBMFont::startCounting() {
    elapsed = 0;
    schedule([this](float dt) { updateNumber(dt); }, kUpdateKey);
}

void CountableLabelBMFont::updateNumber(float frameTime) {
    elapsed += frameTime;
    int number = 0;
    if (elapsed + kDueTolerance >= duration) {
        unschedule(kUpdateKey);
        number = endCount;
    } else {
        number = startCount + static_cast<int>(static_cast<float>(endCount - startCount) * elapsed / duration);
    }
    if (number == lastShown) return;
    setNumber(number);
    lastShown = number;
}
