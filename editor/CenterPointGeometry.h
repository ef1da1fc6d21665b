// The arithmetic of the center point window: where the image overview lies
// inside the point picker, where a stored center point puts the marker, what
// point a marker position stores, how far the marker may go, and the nudges
// and snaps of its buttons.
//
// A center point is two fractions of the image scaled to 0..16383: x from the
// left edge, y from the bottom edge. Marker positions are picker pixels.
#pragma once

#include <cstdint>

// The picture inside the picker, right and bottom inclusive.
struct PictureBounds {
    std::int32_t left;
    std::int32_t top;
    std::int32_t right;
    std::int32_t bottom;
};

struct MarkerPoint {
    std::int32_t x;
    std::int32_t y;
};

struct CenterValues {
    std::int16_t x;
    std::int16_t y;
};

// The scale of a stored coordinate: a fraction times this.
constexpr double kCenterScale = 16383.5;
// The share of the picker kept free around an overview that does not fit.
constexpr double kPickerMarginShare = 0.18;
// How close to the picker's edge the marker may come, in pixels.
constexpr std::int32_t kMarkerInset = 6;

// The overview (`overviewWidth` x `overviewHeight`; 0 for none) fitted into a
// picker of `pickerWidth` x `pickerHeight`: at its own size when it fits,
// else scaled down to leave the margin share on its longer side; centred.
// Without an overview the whole picker.
PictureBounds PictureInPicker(std::int32_t pickerWidth, std::int32_t pickerHeight, std::int32_t overviewWidth,
                              std::int32_t overviewHeight);

// The marker for a stored point (unclamped).
MarkerPoint MarkerForValues(const PictureBounds& picture, std::int32_t valueX, std::int32_t valueY);
// The stored point for a marker; a marker outside the picture gives values
// below 0 or above 16383. A picture without width (or height) stores its
// middle for that axis.
CenterValues ValuesForMarker(const PictureBounds& picture, const MarkerPoint& marker);

// `marker` held kMarkerInset pixels inside the picker on every side.
MarkerPoint ClampMarker(const MarkerPoint& marker, std::int32_t pickerWidth, std::int32_t pickerHeight);

// The nine snap places, in button order: top left, top middle, top right,
// middle left, middle, middle right, bottom left, bottom middle, bottom right.
constexpr int kSnapPlaces = 9;
MarkerPoint SnapPlace(const PictureBounds& picture, int place);

// The eight nudges, in button order: up and left, up, up and right, left,
// right, down and left, down, down and right; one pixel a step.
constexpr int kNudges = 8;
MarkerPoint Nudged(const MarkerPoint& marker, int nudge);
