/*
 * Checks the geometry that places an overview picture in a square picker and converts between a
 * marker's pixel position and a pair of stored values. Picture bounds include their right and
 * bottom pixels. Values run from 0 to 16383 across the picture, with y growing upwards while pixel
 * rows grow downwards. Most tests take the picture from PictureInPicker and feed its bounds to the
 * conversions, so an error in the fitting shows up there too.
 */
#include "editor/CenterPointGeometry.h"

#include <gtest/gtest.h>

namespace {

// The picker is 197 pixels on a side, so its pixels run from 0 to 196.
constexpr std::int32_t kPicker = 197;

void ExpectBounds(const PictureBounds& actual, std::int32_t left, std::int32_t top, std::int32_t right,
                  std::int32_t bottom)
{
    EXPECT_EQ(actual.left, left);
    EXPECT_EQ(actual.top, top);
    EXPECT_EQ(actual.right, right);
    EXPECT_EQ(actual.bottom, bottom);
}

TEST(CenterPointGeometry, FitsTheOverviewInsideThePicker)
{
    struct Case {
        std::int32_t width, height;
        PictureBounds expected;
    };
    // For 148 x 98 the width is cut to 127 and the height becomes 98 * 127 / 148 = 84. The left
    // edge is (197 - 127) / 2 = 35 and the right edge is 35 + 127 - 1 = 161. Fractions are
    // dropped, so the top is 56 and not 56.5.
    const Case cases[] = {
        {148, 98, {35, 56, 161, 139}},    // wide, too wide for the margins: 127 x 84
        {100, 60, {48, 68, 147, 127}},    // wide and small: its own size, centred
        {98, 148, {49, 24, 146, 171}},    // tall but lower than the picker: its own size
        {100, 400, {83, 35, 113, 161}},   // tall and higher: 127 high, 31 wide
        {150, 150, {23, 23, 172, 172}},   // square counts as tall
        {0, 0, {0, 0, 196, 196}},         // no overview: the whole picker
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.width << " x " << test.height);
        const PictureBounds& e = test.expected;
        ExpectBounds(PictureInPicker(kPicker, kPicker, test.width, test.height), e.left, e.top, e.right, e.bottom);
    }
}

TEST(CenterPointGeometry, MarkerAndValuesMeetAtTheCornersAndTheMiddle)
{
    const PictureBounds picture = PictureInPicker(kPicker, kPicker, 148, 98);
    struct Case {
        std::int32_t valueX, valueY;
        MarkerPoint marker;
    };
    // The picture spans columns 35 to 161 and rows 56 to 139. The value pair 0, 0 therefore gives
    // 35, 139. At 16383 x reaches 160, one pixel short of the right edge, while y does reach the
    // top row.
    const Case cases[] = {
        {0, 0, {picture.left, picture.bottom}},        // bottom left
        {16383, 16383, {picture.right - 1, picture.top}},  // just short of the top right
        {0, 16383, {picture.left, picture.top}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.valueX << ", " << test.valueY);
        const MarkerPoint marker = MarkerForValues(picture, test.valueX, test.valueY);
        EXPECT_EQ(marker.x, test.marker.x);
        EXPECT_EQ(marker.y, test.marker.y);
    }
    // Values go to a marker and back here, so the two conversions must agree on the corner.
    const CenterValues corner = ValuesForMarker(picture, MarkerForValues(picture, 0, 0));
    EXPECT_EQ(corner.x, 0);
    EXPECT_EQ(corner.y, 0);
    const CenterValues middle = ValuesForMarker(picture, SnapPlace(picture, 4));
    EXPECT_EQ(middle.x, 8191);  // 63 of 126 pixels
    // The picture is 83 rows from top to bottom, so no pixel lies exactly halfway. One row is
    // worth about 197 units, and the tolerance allows for that.
    EXPECT_NEAR(middle.y, 8191, 200);
    const CenterValues top = ValuesForMarker(picture, SnapPlace(picture, 2));
    // The right edge itself gives the full 16383, although converting 16383 to a marker stops a
    // pixel earlier.
    EXPECT_EQ(top.x, 16383);
    EXPECT_EQ(top.y, 16383);
}

TEST(CenterPointGeometry, MarkersOutsideThePictureStoreValuesBeyondTheRange)
{
    const PictureBounds picture = PictureInPicker(kPicker, kPicker, 148, 98);
    // This marker lies left of column 35 and below row 139, inside the picker but outside the
    // picture. The values go below zero and are not clamped, so callers must accept numbers
    // outside 0 to 16383.
    const CenterValues beyond = ValuesForMarker(picture, MarkerPoint{kMarkerInset, kPicker - 1 - kMarkerInset});
    EXPECT_LT(beyond.x, 0);
    EXPECT_LT(beyond.y, 0);
    const CenterValues above = ValuesForMarker(picture, MarkerPoint{190, 6});
    EXPECT_GT(above.x, 16383);
    EXPECT_GT(above.y, 16383);
    // A picture one pixel wide has no extent: its middle is stored, not a
    // division by zero.
    const PictureBounds line{50, 10, 50, 180};
    EXPECT_EQ(ValuesForMarker(line, MarkerPoint{50, 95}).x, 8191);
}

TEST(CenterPointGeometry, TheMarkerStaysSixPixelsInsideThePicker)
{
    struct Case {
        MarkerPoint in, out;
    };
    // The highest position allowed is 196 - 6 = 190. The two axes are limited separately, so 100,
    // 7 stays as it is.
    const Case cases[] = {
        {{0, 0}, {6, 6}},
        {{-40, 500}, {6, 190}},
        {{196, 196}, {190, 190}},
        {{100, 7}, {100, 7}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(testing::Message() << test.in.x << ", " << test.in.y);
        const MarkerPoint clamped = ClampMarker(test.in, kPicker, kPicker);
        EXPECT_EQ(clamped.x, test.out.x);
        EXPECT_EQ(clamped.y, test.out.y);
    }
}

TEST(CenterPointGeometry, NudgesStepOnePixelAndSnapsReachTheNinePlaces)
{
    // Nudges are numbered row by row from the top left, skipping the centre, so number 3 is left
    // and number 4 is right. A y of -1 moves up.
    const MarkerPoint steps[kNudges] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
    for (int nudge = 0; nudge < kNudges; ++nudge) {
        SCOPED_TRACE(nudge);
        const MarkerPoint moved = Nudged(MarkerPoint{50, 60}, nudge);
        EXPECT_EQ(moved.x, 50 + steps[nudge].x);
        EXPECT_EQ(moved.y, 60 + steps[nudge].y);
    }
    const PictureBounds picture{10, 20, 110, 81};
    const std::int32_t xs[3] = {10, 60, 110};
    // The middle row is (20 + 81) / 2 = 50.5, rounded down to 50.
    const std::int32_t ys[3] = {20, 50, 81};
    for (int place = 0; place < kSnapPlaces; ++place) {
        SCOPED_TRACE(place);
        const MarkerPoint snapped = SnapPlace(picture, place);
        // Places are also numbered row by row but include the centre. Place 5 is column 5 % 3 = 2
        // and row 5 / 3 = 1, the middle of the right edge.
        EXPECT_EQ(snapped.x, xs[place % 3]);
        EXPECT_EQ(snapped.y, ys[place / 3]);
    }
}

}  // namespace
