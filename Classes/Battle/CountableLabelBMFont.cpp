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

int CountableLabelBMFont::countAt(int start, int end, float elapsed, float duration, bool& done) {
    done = elapsed + kDueTolerance >= duration;
    if (done) return end;
    return start + static_cast<int>(static_cast<float>(end - start) * elapsed / duration);
}

void CountableLabelBMFont::updateNumber(float frameTime) {
    elapsed += frameTime;
    bool done = false;
    const int number = countAt(startCount, endCount, elapsed, duration, done);
    if (done) unschedule(kUpdateKey);
    if (number == lastShown) return;
    setNumber(number);
    lastShown = number;
}
