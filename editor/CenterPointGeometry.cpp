/*
 * Converts between stored center points and marker pixels without keeping any state.
 * PictureInPicker gives the bounds that the conversions and the snap places work from; clamping
 * instead uses the picker's size, so a clamped marker may still lie outside the picture. The
 * vertical axis is flipped in both conversions, because stored values grow upwards and pixels
 * downwards.
 */
#include "editor/CenterPointGeometry.h"

#include "engine/RealToInteger.h"

#include <cmath>

namespace {

// A fitted picture of `width` x `height` at (left, top).
PictureBounds Placed(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height)
{
    // The right and bottom edges are inclusive: a width of 5 at left 10 ends at 14.
    return PictureBounds{left, top, left + width - 1, top + height - 1};
}

std::int32_t FloorToInt32(double value)
{
    // Rounds down before truncating, so -0.5 gives -1; truncation alone would give 0 and shift
    // positions left of or above the picture.
    return TruncateToInt32(std::floor(value));
}

// Where `position` lies between `first` and `last` as a fraction; the middle
// when they do not span a pixel.
double FractionAlong(std::int32_t position, std::int32_t first, std::int32_t last)
{
    // With inclusive edges this is the width less one, so a picture one pixel wide has extent 0
    // and must not reach the division.
    const std::int32_t extent = last - first;
    if (extent <= 0)
        return 0.5;
    return static_cast<double>(position - first) / extent;
}

std::int32_t Limited(std::int32_t value, std::int32_t lowest, std::int32_t highest)
{
    if (value > highest)
        value = highest;
    // The lower limit is applied last and wins when the limits cross: in a picker 10 pixels wide
    // they are 6 and 3, and the marker goes to 6.
    if (value < lowest)
        value = lowest;
    return value;
}

}  // namespace

PictureBounds PictureInPicker(std::int32_t pickerWidth, std::int32_t pickerHeight, std::int32_t overviewWidth,
                              std::int32_t overviewHeight)
{
    if (overviewWidth <= 0 || overviewHeight <= 0)
        return Placed(0, 0, pickerWidth, pickerHeight);
    // A square overview takes the second branch, with the tall ones.
    if (overviewHeight < overviewWidth) {
        const std::int32_t margin = FloorToInt32(kPickerMarginShare * pickerWidth);
        const std::int32_t room = pickerWidth - 2 * margin;
        if (overviewWidth < room)
            return Placed((pickerWidth - overviewWidth) / 2, (pickerHeight - overviewHeight) / 2, overviewWidth,
                          overviewHeight);
        // For a 210 x 168 picker and a 272 x 136 overview, the margin is 37 and the room 136, so
        // the height becomes 68 and the picture spans 37..172 across and 50..117 down.
        const std::int32_t height = FloorToInt32(static_cast<double>(room) / overviewWidth * overviewHeight);
        return Placed(margin, (pickerHeight - height) / 2, room, height);
    }
    const std::int32_t margin = FloorToInt32(kPickerMarginShare * pickerHeight);
    // The whole height decides whether the overview fits, not the height
    // inside the margins.
    if (overviewHeight < pickerHeight)
        return Placed((pickerWidth - overviewWidth) / 2, (pickerHeight - overviewHeight) / 2, overviewWidth,
                      overviewHeight);
    // In a picker 210 high, an overview 209 high keeps its size, while one 210 high shrinks to 210
    // - 2 * 37 = 136.
    const std::int32_t room = pickerHeight - 2 * margin;
    const std::int32_t width = FloorToInt32(static_cast<double>(room) / overviewHeight * overviewWidth);
    return Placed((pickerWidth - width) / 2, margin, width, room);
}

// In a picture spanning 0..100 both ways, the values 8192 and 0 give the marker (50, 100): the
// middle of the bottom edge.
MarkerPoint MarkerForValues(const PictureBounds& picture, std::int32_t valueX, std::int32_t valueY)
{
    const double across = valueX / kCenterScale * (picture.right - picture.left);
    const double down = (1.0 - valueY / kCenterScale) * (picture.bottom - picture.top);
    return MarkerPoint{picture.left + FloorToInt32(across), picture.top + FloorToInt32(down)};
}

CenterValues ValuesForMarker(const PictureBounds& picture, const MarkerPoint& marker)
{
    const double across = FractionAlong(marker.x, picture.left, picture.right);
    // From the bottom: 1 at the top edge, 0 at the bottom edge.
    const double up = 1.0 - FractionAlong(marker.y, picture.top, picture.bottom);
    // The right edge is fraction 1 and stores 16383, the floor of 16383.5; the exact middle stores
    // 8191.
    return CenterValues{LowSigned16(FloorToInt32(across * kCenterScale)), LowSigned16(FloorToInt32(up * kCenterScale))};
}

MarkerPoint ClampMarker(const MarkerPoint& marker, std::int32_t pickerWidth, std::int32_t pickerHeight)
{
    return MarkerPoint{Limited(marker.x, kMarkerInset, pickerWidth - 1 - kMarkerInset),
                       Limited(marker.y, kMarkerInset, pickerHeight - 1 - kMarkerInset)};
}

MarkerPoint SnapPlace(const PictureBounds& picture, int place)
{
    const std::int32_t middleX = picture.left + (picture.right - picture.left) / 2;
    const std::int32_t middleY = picture.top + (picture.bottom - picture.top) / 2;
    const std::int32_t columns[3] = {picture.left, middleX, picture.right};
    const std::int32_t rows[3] = {picture.top, middleY, picture.bottom};
    // An unknown place falls back to the middle, which also keeps the index within the arrays.
    if (place < 0 || place >= kSnapPlaces)
        return MarkerPoint{middleX, middleY};
    // Places run row by row: place 5 is column 2 of row 1, the middle right.
    return MarkerPoint{columns[place % 3], rows[place / 3]};
}

MarkerPoint Nudged(const MarkerPoint& marker, int nudge)
{
    static constexpr MarkerPoint kSteps[kNudges] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0},
                                                    {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
    // An unknown nudge leaves the marker where it is. A valid one is not limited to the picker;
    // that is ClampMarker's work.
    if (nudge < 0 || nudge >= kNudges)
        return marker;
    return MarkerPoint{marker.x + kSteps[nudge].x, marker.y + kSteps[nudge].y};
}
