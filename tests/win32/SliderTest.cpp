// Value sliders with real windows and mouse messages: the geometry and
// mappings, thumb drags, track presses, arrow stepping with auto-repeat, and
// the disabled look of a switchable slider.
#include "tests/support/win32/ScriptedInput.h"
#include "tests/win32/RecordingWindowSuite.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/SwitchableSlider.h"
#include "ui/win32/ValueSlider.h"

#include <gtest/gtest.h>

namespace {

using testwin::RecordingWindow;

// Differs from the id 0 of the arrows, so a recorded change shows whether the slider or an arrow
// sent it.
constexpr int kSliderId = 12;
// The picture sizes of the example slider: arrows 10 pixels wide, a thumb of
// 15 and a track of 173.
constexpr int kArrowWidth = 10;
constexpr int kArrowHeight = 11;
constexpr int kThumbWidth = 15;
constexpr int kThumbHeight = 9;
constexpr int kTrackWidth = 173;
constexpr int kTrackHeight = 11;
// Pixels between an arrow and the nearest thumb position. With the 10 pixel arrow, the thumb's
// travel starts at 10 + 11 = 21.
constexpr int kOrdinaryGap = 11;
constexpr int kScaledGap = 8;
// Long enough for several 50 ms repeats.
constexpr int kHoldMs = 400;

// Builds new pictures on each call, so no two sliders in the tests share a bitmap. The up and down
// arrows differ only in grey level, and the track and its copy are identical.
SliderPictures ExamplePictures()
{
    SliderPictures pictures;
    pictures.decrementUp = testwin::SolidPicture(kArrowWidth, kArrowHeight, RGB(90, 90, 90));
    pictures.decrementDown = testwin::SolidPicture(kArrowWidth, kArrowHeight, RGB(30, 30, 30));
    pictures.incrementUp = testwin::SolidPicture(kArrowWidth, kArrowHeight, RGB(90, 90, 90));
    pictures.incrementDown = testwin::SolidPicture(kArrowWidth, kArrowHeight, RGB(30, 30, 30));
    pictures.thumb = testwin::SolidPicture(kThumbWidth, kThumbHeight, RGB(230, 180, 40));
    pictures.track = testwin::SolidPicture(kTrackWidth, kTrackHeight, RGB(60, 60, 70));
    pictures.trackCopy = testwin::SolidPicture(kTrackWidth, kTrackHeight, RGB(60, 60, 70));
    return pictures;
}

// Supplies a thumb and track but no arrow pictures. The sizes match those of ExamplePictures, so
// the two looks differ only in colour.
SliderLookPictures DisabledLook()
{
    SliderLookPictures look;
    look.thumb = testwin::SolidPicture(kThumbWidth, kThumbHeight, RGB(120, 120, 120));
    look.track = testwin::SolidPicture(kTrackWidth, kTrackHeight, RGB(100, 100, 100));
    look.trackCopy = testwin::SolidPicture(kTrackWidth, kTrackHeight, RGB(100, 100, 100));
    return look;
}

// Sets only the maximum and the gap and leaves the other options at their defaults. With the
// default maximum of 100 a value step is 1.16 pixels wide, so roundings show up in the tests.
SliderOptions Ordinary(std::int32_t maximum = 100)
{
    SliderOptions options;
    options.maximum = maximum;
    options.endGap = kOrdinaryGap;
    return options;
}

// Turns on the scaled mapping and the edge placement of the thumb together, over a range far
// larger than the number of pixels in the travel.
SliderOptions Scaled(std::int32_t maximum = 99999)
{
    SliderOptions options;
    options.maximum = maximum;
    options.endGap = kScaledGap;
    options.thumbAtEdge = true;
    options.scaled = true;
    return options;
}

// Integer division rounds an odd sum down: a thumb from 41 to 56 gives 97 / 2 = 48. The tests use
// this point as the grip for a press.
POINT Middle(const RECT& rect)
{
    return POINT{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

class SliderTest : public testwin::RecordingWindowSuite<SliderTest> {
public:
    static constexpr RECT kWindowRect{150, 150, 450, 300};

protected:
    // Creates a control exactly as large as the track picture, from (20, 30) to (193, 41), and
    // passes the remaining arguments on to the slider's constructor. The expected coordinates in
    // the tests are built from this origin.
    template <class Slider, class... Arguments>
    Slider* Add(Arguments&&... arguments)
    {
        auto* slider = new Slider(gWindow->GetHandle(), RECT{20, 30, 20 + kTrackWidth, 30 + kTrackHeight}, kSliderId,
                                  std::forward<Arguments>(arguments)...);
        // The window takes ownership here. The returned raw pointer is only for looking at the
        // slider and must not be deleted by a test.
        gWindow->AddControl(std::unique_ptr<Control>(slider));
        return slider;
    }

    // The changes recorded by the shared window, oldest first, so back() is the latest. Tests
    // clear the list before an action whose notifications they want to look at alone.
    std::vector<testwin::ControlChange>& Changes() { return gWindow->changes; }
};

TEST_F(SliderTest, ExampleGeometry)
{
    // The numbers follow from the pictures: the start is 10 + 11 = 21, the end is 173 - 10 - 11 -
    // 15 = 137, where the last term is the thumb's own width, and the travel is 137 - 21 = 116.
    // Spread over 100 values that gives a factor of 1.16 pixels per value.
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    EXPECT_EQ(slider->TrackStartOffset(), 21);
    EXPECT_EQ(slider->TrackEndOffset(), 137);
    EXPECT_EQ(slider->Travel(), 116);
    EXPECT_FLOAT_EQ(slider->Factor(), 1.16f);
    EXPECT_EQ(slider->GetKind(), kSliderKind);

    // The arrows: at the top left, and flush right against the bottom edge.
    const RECT& decrement = slider->DecrementArrow()->Bounds();
    const RECT& increment = slider->IncrementArrow()->Bounds();
    EXPECT_EQ(decrement.left, 20);
    EXPECT_EQ(decrement.top, 30);
    EXPECT_EQ(decrement.right, 30);
    EXPECT_EQ(increment.right, 20 + kTrackWidth);
    EXPECT_EQ(increment.bottom, 30 + kTrackHeight);
    EXPECT_EQ(slider->DecrementArrow()->GetId(), 0);

    // The thumb is centred across the track.
    EXPECT_EQ(slider->ThumbRect().top, 30 + (kTrackHeight - kThumbHeight) / 2);
}

TEST_F(SliderTest, ScaledSliderPutsItsThumbAndIncrementArrowAtTheEdges)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Scaled());
    // With thumbAtEdge the thumb is no longer centred: its bottom meets the track's bottom at 41.
    EXPECT_EQ(slider->ThumbRect().bottom, 30 + kTrackHeight);
    EXPECT_EQ(slider->IncrementArrow()->Bounds().top, 30);
}

TEST_F(SliderTest, ValuesAndThumbPositions)
{
    struct Case {
        std::int32_t value;
        int offset;
    };
    // Offsets are the value times 1.16 with the fraction dropped: 1 gives 1.16 and so 1, 99 gives
    // 114.84 and so 114, not 115. The maximum must reach the full travel of 116.
    const Case cases[] = {{0, 0}, {1, 1}, {50, 58}, {99, 114}, {100, 116}};
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    for (const Case& test : cases) {
        SCOPED_TRACE(test.value);
        slider->SetValue(test.value, Redraw::No, Notify::No);
        EXPECT_EQ(slider->ThumbOffset(), test.offset);
        // The thumb's left edge is the control's left, 20, plus the track start offset, 21, plus
        // the value's offset.
        EXPECT_EQ(slider->ThumbRect().left, 20 + 21 + test.offset);
    }
    EXPECT_TRUE(Changes().empty()) << "values set in code notify nothing";
    slider->SetValue(-5, Redraw::No, Notify::No);
    EXPECT_EQ(slider->GetValue(), 0) << "no value below the minimum";
}

TEST_F(SliderTest, ScaledMappingGivesTheFirstTenthMostOfTheTravel)
{
    // A travel of 1000 makes each pixel a tenth of a percent, so the expected offsets can be read
    // as shares of the travel.
    const SliderMapping mapping = SliderMapping::Make(0, 99999, 1000, SliderScale::Scaled);
    EXPECT_NEAR(mapping.OffsetForValue(9999), 720, 1) << "9999 sits at about 72 % of the travel";
    EXPECT_GE(mapping.OffsetForValue(10000), mapping.OffsetForValue(9999));
    // 54999 is halfway through 10000 to 99999, so it lies halfway through the last 280 pixels: 720
    // + 140 = 860.
    EXPECT_NEAR(mapping.OffsetForValue(54999), 860, 1) << "the rest of the values share the rest evenly";
    EXPECT_EQ(mapping.ValueForOffset(1000), 99999);
    EXPECT_EQ(mapping.ValueForOffset(0), 0);
    EXPECT_GE(mapping.ValueForOffset(721), 10000) << "the last 28 % covers 10000 to 99999";
    // Starts below the smallest value so that the first comparison holds. The loop then checks
    // that a larger offset never gives a smaller value, since a drag to the right must not step
    // the value back.
    std::int32_t previous = -1;
    for (int offset = 0; offset <= 1000; offset += 10) {
        const std::int32_t value = mapping.ValueForOffset(offset);
        EXPECT_GE(value, previous) << "offset " << offset;
        previous = value;
    }
    // The top of the range must map to itself in both directions, without a rounding loss, or the
    // maximum could not be reached.
    EXPECT_EQ(ScaledForward(99999, 0, 99999), 99999);
    EXPECT_EQ(ScaledInverse(99999, 0, 99999), 99999);
}

TEST_F(SliderTest, DraggingTheThumbReportsEveryValueAndEndsExactlyAtTheMaximum)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    const POINT grip = Middle(slider->ThumbRect());
    scripted::Press(Window(), grip);
    EXPECT_TRUE(Changes().empty()) << "a press on the thumb changes nothing yet";
    // A drag counts from the grip, so 58 pixels right of it moves the thumb by 58, and 58 / 1.16 =
    // 50.
    scripted::MoveTo(Window(), POINT{grip.x + 58, grip.y});
    ASSERT_FALSE(Changes().empty());
    EXPECT_EQ(Changes().back().value, 50);
    // Far right, but still between the arrows: the thumb stops at the end.
    scripted::MoveTo(Window(), POINT{slider->IncrementArrow()->Bounds().left, grip.y});
    EXPECT_EQ(slider->ThumbOffset(), slider->Travel());
    EXPECT_EQ(Changes().back().value, 100);
    // Drops the changes reported during the drag, so that the count below covers the release
    // alone.
    Changes().clear();
    scripted::Release(Window(), POINT{slider->IncrementArrow()->Bounds().left, grip.y});
    ASSERT_EQ(Changes().size(), 1u) << "the final value once";
    EXPECT_EQ(Changes()[0].id, kSliderId);
    EXPECT_EQ(Changes()[0].value, 100);
    EXPECT_EQ(slider->GetValue(), 100);
}

TEST_F(SliderTest, MovesBeyondTheArrowsDoNotMoveTheThumb)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    slider->SetValue(50, Redraw::No, Notify::No);
    const POINT grip = Middle(slider->ThumbRect());
    scripted::Press(Window(), grip);
    // The point lies at x = 15, left of the whole slider. Such a move is ignored rather than
    // limited to the minimum, so the value stays 50 instead of falling to 0.
    scripted::MoveTo(Window(), POINT{slider->DecrementArrow()->Bounds().left - 5, grip.y});
    EXPECT_EQ(slider->GetValue(), 50);
    scripted::Release(Window(), grip);
}

TEST_F(SliderTest, TrackPressJumpsTheThumbToThePoint)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    const RECT thumb = slider->ThumbRect();
    // 40 pixels past the thumb's right edge is on the bare track, clear of both the thumb and the
    // increment arrow.
    const POINT point{thumb.right + 40, Middle(thumb).y};
    scripted::Press(Window(), point);
    ASSERT_FALSE(Changes().empty());
    const std::int32_t jumped = static_cast<std::int32_t>(slider->GetValue());
    EXPECT_EQ(Changes().back().value, jumped);
    // The thumb can only rest at offsets that belong to whole values, about 1.16 pixels apart, so
    // its centre may miss the point slightly.
    EXPECT_NEAR(Middle(slider->ThumbRect()).x, point.x, 2) << "the thumb's centre lands on the point";
    // A track press must not turn into a drag: 30 pixels would otherwise be worth about 25 values.
    scripted::MoveTo(Window(), POINT{point.x + 30, point.y});
    EXPECT_EQ(slider->GetValue(), jumped) << "the held press does nothing more";
    scripted::Release(Window(), POINT{point.x + 30, point.y});
    EXPECT_EQ(slider->GetValue(), jumped);
}

TEST_F(SliderTest, HeldArrowStepsAndRepeats)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    // Starts far enough from both ends that the steps of the two holds do not run into the
    // maximum.
    slider->SetValue(10, Redraw::No, Notify::No);
    const POINT arrow = Middle(slider->IncrementArrow()->Bounds());
    scripted::Press(Window(), arrow);
    EXPECT_EQ(slider->GetValue(), 11) << "the first step comes at once";
    // Mouse tracking belongs to the arrow, not to the slider, for as long as the button is held.
    EXPECT_EQ(gWindow->TrackingControl(), slider->IncrementArrow());
    scripted::PumpFor(kHoldMs);
    const ControlValue held = slider->GetValue();
    EXPECT_GT(held, 12) << "holding the arrow repeats the step";

    // Off the arrow the stepping pauses; back on it, it resumes.
    scripted::MoveTo(Window(), POINT{arrow.x, arrow.y + 40});
    // Gives a step that was already due time to arrive before the paused value is read. Without
    // this wait of just over one repeat interval, a late step could look like stepping during the
    // pause.
    scripted::PumpFor(60);
    const ControlValue paused = slider->GetValue();
    scripted::PumpFor(kHoldMs);
    EXPECT_EQ(slider->GetValue(), paused);
    scripted::MoveTo(Window(), arrow);
    scripted::PumpFor(kHoldMs);
    EXPECT_GT(slider->GetValue(), paused);

    Changes().clear();
    scripted::Release(Window(), arrow);
    ASSERT_FALSE(Changes().empty());
    EXPECT_EQ(Changes().back().id, 0) << "the arrow's own notification";
    EXPECT_EQ(Changes().back().value, 0);
    const ControlValue released = slider->GetValue();
    // Four repeat intervals, so a timer left running after the release would show up as a changed
    // value.
    scripted::PumpFor(200);
    EXPECT_EQ(slider->GetValue(), released) << "no step after the release";
    EXPECT_EQ(gWindow->TrackingControl(), nullptr);
}

TEST_F(SliderTest, DecrementArrowStopsAtTheMinimum)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    // Two steps reach the minimum and the hold has time for more, so the surplus steps have to
    // stop at 0.
    slider->SetValue(2, Redraw::No, Notify::No);
    const POINT arrow = Middle(slider->DecrementArrow()->Bounds());
    scripted::Press(Window(), arrow);
    scripted::PumpFor(kHoldMs);
    scripted::Release(Window(), arrow);
    EXPECT_EQ(slider->GetValue(), 0);
}

TEST_F(SliderTest, HeldArrowAtTheMaximumStaysThereAndStillNotifies)
{
    ValueSlider* slider = Add<ValueSlider>(ExamplePictures(), Ordinary());
    slider->SetValue(100, Redraw::No, Notify::No);
    const POINT arrow = Middle(slider->IncrementArrow()->Bounds());
    scripted::Press(Window(), arrow);
    scripted::PumpFor(kHoldMs);
    int atMaximum = 0;
    // Counts only the slider's own changes that carry the maximum. The id check leaves out the
    // arrow's notification, which has id 0.
    for (const auto& change : Changes())
        atMaximum += change.id == kSliderId && change.value == 100 ? 1 : 0;
    EXPECT_GE(atMaximum, 3) << "every step notifies";
    scripted::Release(Window(), arrow);
    EXPECT_EQ(slider->GetValue(), 100);
    EXPECT_EQ(slider->ThumbOffset(), slider->Travel());
}

TEST_F(SliderTest, DisabledSwitchableSliderNeitherMovesNorSteps)
{
    SwitchableSlider* slider =
        Add<SwitchableSlider>(ExamplePictures(), DisabledLook(), Ordinary(), SliderLook::Disabled);
    EXPECT_FALSE(slider->IsEnabled());
    // Disabling blocks the mouse, not the code: SetValue still takes effect.
    slider->SetValue(40, Redraw::No, Notify::No);
    const POINT arrow = Middle(slider->IncrementArrow()->Bounds());
    scripted::Press(Window(), arrow);
    // Long enough for several repeats, so the single change expected below also shows that a
    // disabled slider does not repeat.
    scripted::PumpFor(200);
    scripted::Release(Window(), arrow);
    EXPECT_EQ(slider->GetValue(), 40);
    ASSERT_EQ(Changes().size(), 1u) << "the click still reports the unchanged value";
    EXPECT_EQ(Changes()[0].id, kSliderId);
    EXPECT_EQ(Changes()[0].value, 40);

    const POINT grip = Middle(slider->ThumbRect());
    // The same drag on an enabled slider would move the thumb by 30 pixels, or about 25 values.
    scripted::Press(Window(), grip);
    scripted::MoveTo(Window(), POINT{grip.x + 30, grip.y});
    scripted::Release(Window(), POINT{grip.x + 30, grip.y});
    EXPECT_EQ(slider->GetValue(), 40);

    // The switch works on the existing slider and keeps its value, so one click goes from 40 to
    // 41.
    slider->SetEnabled(SliderLook::Enabled);
    Changes().clear();
    scripted::Press(Window(), arrow);
    scripted::Release(Window(), arrow);
    EXPECT_EQ(slider->GetValue(), 41) << "enabled again, the arrow steps";
}

}  // namespace
