/*
 * Computes the same kind of carousel movement from plain numbers, without touching a table. The
 * caller passes the offset to positionAt, then gives the resulting position to snappedOffset for
 * the next offset and to the nearness functions, whose results go into the neighbour scale and
 * grey. Nothing is remembered between frames, so the caller must measure the movement itself.
 */
#include "Classes/Dungeon/DungeonCarouselSnap.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kGrowth = 0.2f;
constexpr float kGreyRange = 128;
// Short of a whole row at the list's end, so that the last row stays the current one.
constexpr float kEndMargin = 0.51f;

// Levels are cut to their low eight bits, as the plates have always taken them.
std::uint8_t lowByte(float value) { return static_cast<std::uint8_t>(static_cast<int>(value) & 0xFF); }

}  // namespace

DungeonCarouselSnap::Position DungeonCarouselSnap::positionAt(float offsetY, int count) const {
    Position position;
    position.row = -offsetY / settings_.rowHeight;
    if (settings_.clampToList) {
        // The inner maximum keeps the limit from going negative for an empty list; with three rows
        // the limit is 2.49, which still rounds to row 2.
        position.row = std::min(position.row, std::max(0.0f, static_cast<float>(count) - kEndMargin));
        position.row = std::max(position.row, 0.0f);
    }
    const int nearest = static_cast<int>(position.row + 0.5f);
    // The upper bound is held at 0 because std::clamp is undefined when it lies below the lower
    // one.
    position.current = std::clamp(nearest, 0, std::max(0, count - 1));
    position.distance = std::fabs(static_cast<float>(position.current) - position.row);
    return position;
}

std::optional<float> DungeonCarouselSnap::snappedOffset(float offsetY, float moved, float dt, bool dragging,
                                                        const Position& position) const {
    // With no elapsed time, any movement is taken as the glide speed, so the table is left alone
    // for that frame.
    const float speed = dt > 0 ? std::fabs(moved) / dt : (moved == 0 ? 0 : settings_.glideSpeed);
    if (dragging || speed >= settings_.glideSpeed) return std::nullopt;
    const float target = offsetOfRow(position.current);
    if (position.distance <= settings_.tolerance) return target;
    // With the default settings but rows of 100, a table at -230 that moved 1 point in a sixtieth
    // of a second steps 3 points, to -227.
    const float step = std::max(0.9f * std::fabs(moved), settings_.minimumStep);
    const float gap = target - offsetY;
    // Never past the row: the next frame would only have to come back.
    return std::fabs(gap) <= step ? target : offsetY + std::copysign(step, gap);
}

float DungeonCarouselSnap::currentScale(float distance) { return 1 + (1 - distance) * kGrowth; }

std::uint8_t DungeonCarouselSnap::currentGrey(float distance) { return lowByte(255 - distance * kGreyRange); }

float DungeonCarouselSnap::neighbourScale(float nearness) { return 1 + nearness * kGrowth; }

// Half-way between rows this gives 192 and currentGrey 191, both at scale 1.1, so the change of
// current row hardly shows.
std::uint8_t DungeonCarouselSnap::neighbourGrey(float nearness) { return lowByte(nearness * kGreyRange + kGreyRange); }

std::uint8_t DungeonCarouselSnap::pictureOpacity(float distance) { return lowByte((1 - 2 * distance) * 255); }

// At most one of the two nearness values is above zero, and both are zero when a row rests exactly
// in place.
float DungeonCarouselSnap::nearnessBefore(const Position& position) {
    const float current = static_cast<float>(position.current);
    return current > position.row ? current - position.row : 0;
}

float DungeonCarouselSnap::nearnessAfter(const Position& position) {
    const float current = static_cast<float>(position.current);
    return current <= position.row ? position.row - current : 0;
}
