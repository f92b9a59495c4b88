#pragma once

#include <string>

#include "engine/ui/Label.h"

// A bitmap-font label that counts from a start number to an end number over a duration,
// rewriting its text only when the whole number changes. The number is shown through a format,
// "%d" to begin with. Its users set the start, the end and the duration, then start counting.
// Main thread only.
class CountableLabelBMFont : public engine::Label {
public:
    static constexpr const char* kUpdateKey = "updateNumber";

    // An empty label in that bitmap font without a maximum line width; null when the font file
    // cannot be used.
    static CountableLabelBMFont* create(const std::string& fontFile);
    bool init(const std::string& fontFile);

    void setNumberFormat(const std::string& format) { numberFormat = format; }
    const std::string& getNumberFormat() const { return numberFormat; }
    // The format applied to n.
    void setNumber(int number);
    // From the start count, counted each frame until the duration has passed.
    void startCounting();
    void updateNumber(float frameTime);

    int endCount = 0;
    int startCount = 0;
    float duration = 0;

    float getElapsed() const { return elapsed; }
    int getLastShown() const { return lastShown; }

private:
    std::string numberFormat = "%d";
    float elapsed = 0;
    int lastShown = 0;
};
