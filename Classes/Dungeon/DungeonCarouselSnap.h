#pragma once

#include <cstdint>
#include <optional>

// The arithmetic of the adventure's vertical carousels (rows of equal height whose offset y is
// -height x row when a row rests at the reference place): which row is current, how bright and
// large the plates are drawn, and how far one frame of snapping moves the table toward the
// current row. Each carousel gives its own row height, tolerance, least step and the speed
// above which a released flick is left to glide. Pure values; any thread.
class DungeonCarouselSnap {
public:
    struct Settings {
        float rowHeight = 1;
        // Closer than this (in rows) the offset is set on the row exactly.
        float tolerance = 0.01f;
        // The least step of one frame of snapping, in points.
        float minimumStep = 3;
        // At this speed (points per second) or above the table is left to glide.
        float glideSpeed = 100;
        // The fractional row is kept between 0 and count - 0.51.
        bool clampToList = false;
    };
    struct Position {
        float row = 0;    // the fractional row at the reference place
        int current = 0;  // the nearest row, kept within the list
        float distance = 0;
    };

    explicit DungeonCarouselSnap(const Settings& settings) : settings_(settings) {}

    const Settings& settings() const { return settings_; }

    // Where a list of `count` rows (at least one) stands at the offset.
    Position positionAt(float offsetY, int count) const;
    // The offset y after one frame of snapping, or nothing while the table is dragged or moves
    // at the glide speed or faster. `moved` is how far the offset moved during the frame.
    std::optional<float> snappedOffset(float offsetY, float moved, float dt, bool dragging,
                                       const Position& position) const;
    // The offset y at which the row rests.
    float offsetOfRow(int row) const { return -settings_.rowHeight * static_cast<float>(row); }

    // The current row's plate: larger and brighter the nearer it stands.
    static float currentScale(float distance);
    static std::uint8_t currentGrey(float distance);
    // A neighbour's plate, by how far the list has moved toward it (0 to 0.5).
    static float neighbourScale(float nearness);
    static std::uint8_t neighbourGrey(float nearness);
    // The current row's large picture fades out toward half-way between rows.
    static std::uint8_t pictureOpacity(float distance);
    // Of a neighbour above (the row before) or below (the row after) the current one.
    static float nearnessBefore(const Position& position);
    static float nearnessAfter(const Position& position);

private:
    Settings settings_;
};
