#pragma once

#include <sys/types.h>

#include "engine/base/Vec2.h"

namespace engine {
class TableView;
class TableViewCell;
}  // namespace engine

// The row logic the adventure carousels share (the special areas, the worlds): a bottom-up table
// of equal rows, two blank rows before the list and three after it, that settles on one listed
// row at a time. The row at the reference position is the current one: its plate (the cell's
// tag-1 sprite) is drawn larger and brighter, its neighbours grow as they come closer. Each
// frame the screen asks where the table rests, shades the rows and lets the carousel snap.
// Main thread only.
class DungeonCarousel {
public:
    static constexpr int kBlankRowsBefore = 2;
    static constexpr int kBlankRowsAfter = 3;
    static constexpr int kPlateTag = 1;
    static constexpr float kScrollSeconds = 0.2f;

    struct Settings {
        float rowHeight;
        // Snapping waits while the table moves at this speed (points per second) or faster.
        float glideSpeed;
        // Closer than this, in rows, the table is set onto the row exactly.
        float snapTolerance;
        // The least step of a snapping move, in points.
        float leastSnapStep;
        // Whether the fractional row is held inside the list (from 0 to n - 0.51).
        bool holdInsideList;
    };

    // Where the table rests: the fractional row p at the reference position, the current list
    // index c (held to 0 .. n - 1) and its distance d = |c - p|.
    struct Rest {
        float row = 0;
        int current = 0;
        float distance = 0;
    };

    explicit DungeonCarousel(const Settings& settings) : settings_(settings) {}

    static ssize_t rowCount(int listed) { return kBlankRowsBefore + listed + kBlankRowsAfter; }
    // The list index a row shows, or -1 for a blank row.
    static int listIndexOfRow(ssize_t row, int listed);
    // A row as it is handed to the table: shown only when it holds a list entry, its plate tinted
    // down to the grey of a row away from the reference position.
    static void prepareRow(engine::TableViewCell* cell, bool holdsEntry);
    // Scale 1.1 and a tenth of its width to the left (whole points), and back.
    static void highlight(engine::TableViewCell* cell);
    static void unhighlight(engine::TableViewCell* cell);
    // An opacity or grey level cut to its low eight bits.
    static unsigned char eightBits(double level);
    // The current row's large picture on the screen's panel fades out toward half-way between rows.
    static unsigned char pictureOpacity(float distance) { return eightBits((1 - 2 * distance) * 255); }

    // False for an empty list: then nothing is shaded or snapped.
    bool restOf(const engine::TableView* table, int listed, Rest& rest) const;
    // The current row's plate and its two neighbours'; rows not in use are skipped.
    void shadeRows(engine::TableView* table, const Rest& rest) const;
    // Moves the table toward the current row once it is not dragged and has slowed down, never
    // past the row; false while it waits. Keeps the offset for the next frame's speed either way.
    bool snap(engine::TableView* table, const Rest& rest, float dt);
    // The offset of a list index at the reference position.
    float offsetOf(int listIndex) const { return -settings_.rowHeight * static_cast<float>(listIndex); }
    void scrollTo(engine::TableView* table, int listIndex, float seconds) const;
    // Keeps the table's offset as the previous frame's, as after a jump of the screen's own.
    void keepOffset(const engine::TableView* table);

    const Settings& settings() const { return settings_; }

private:
    // The plate of the row in use, scaled and greyed; nothing for a row not in use.
    static void shadePlate(engine::TableView* table, ssize_t row, float scale, double grey);

    Settings settings_;
    engine::Vec2 previousOffset_;
};
