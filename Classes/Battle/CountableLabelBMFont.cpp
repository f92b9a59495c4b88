/*
 * Counts by working out the number afresh from the total elapsed time each frame, so uneven frame
 * times do not shift the result.
 */
#include "Classes/Battle/CountableLabelBMFont.h"

#include "Classes/Battle/NumberCount.h"
#include "engine/base/Create.h"

CountableLabelBMFont* CountableLabelBMFont::create(const std::string& fontFile) {
    return engine::create<CountableLabelBMFont>(fontFile);
}

bool CountableLabelBMFont::init(const std::string& fontFile) {
    return initWithBitmapFont(fontFile, "", engine::TextHAlignment::LEFT, 0);
}

void CountableLabelBMFont::setNumber(int number) { setString(kiv::battle::NumberCount::format(numberFormat, number)); }

void CountableLabelBMFont::startCounting() {
    elapsed = 0;
    schedule([this](float dt) { updateNumber(dt); }, kUpdateKey);
}

void CountableLabelBMFont::updateNumber(float frameTime) {
    elapsed += frameTime;
    const kiv::battle::NumberCount count = kiv::battle::NumberCount::at(startCount, endCount, elapsed, duration);
    // The timer must stop before the early return below: the final number may already be on show,
    // and the update would then go on running every frame.
    if (count.finished) unschedule(kUpdateKey);
    if (count.number == lastShown) return;
    setNumber(count.number);
    lastShown = count.number;
}
