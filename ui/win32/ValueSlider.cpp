/*
 * Keeps a value and the thumb's pixel offset in step while presses, drags and arrow steps change
 * them. Build makes the arrows and their links, then derives the track limits and the value
 * mapping from the picture sizes; painting and dragging rely on those results. TrackStart sends a
 * press one of three ways: to an arrow, to a drag of the thumb, or to a jump along the track.
 * During a drag the offset leads and the value follows; otherwise SetValue places the thumb from
 * the value.
 */
#include "ui/win32/ValueSlider.h"

#include "bitmaps/dib/win32/Dib.h"
#include "bitmaps/dib/win32/Offscreen.h"
#include "ui/win32/BitmapButton.h"
#include "ui/win32/FrameworkMessages.h"
#include "bitmaps/dib/win32/GdiOwners.h"
#include "ui/win32/SliderLink.h"

#include <array>

namespace {

// Which pictures SetTransparentColor marks.
constexpr unsigned kTrackBit = 1;
constexpr unsigned kThumbBit = 2;
constexpr unsigned kDecrementBit = 4;
constexpr unsigned kIncrementBit = 8;
constexpr unsigned kAllButtonStates = 0x1F;

// The point of the end-tracking message: far outside every control.
constexpr LPARAM kFarOutside = -1;

// Gives null both for id 0 and for a resource without a picture, so callers need to test only the
// pointer.
std::unique_ptr<Dib> LoadPicture(HINSTANCE instance, int id, HDC dc)
{
    if (id == 0)
        return nullptr;
    auto picture = std::make_unique<Dib>(instance, id, dc);
    if (!picture->HasPicture())
        return nullptr;
    return picture;
}

// A missing picture counts as zero pixels, which lets the geometry be computed without that part.
int PictureWidth(const Dib* picture)
{
    return picture ? picture->Width() : 0;
}

int PictureHeight(const Dib* picture)
{
    return picture ? picture->Height() : 0;
}

// Only states 0 and 1 get a picture. The bounds stay empty until PlaceArrows sets them.
std::unique_ptr<BitmapButton> MakeArrow(HWND parent, std::unique_ptr<Dib> up, std::unique_ptr<Dib> pressed)
{
    std::array<std::unique_ptr<Dib>, kButtonStateCount> images;
    images[0] = std::move(up);
    images[1] = std::move(pressed);
    return std::make_unique<BitmapButton>(parent, RECT{}, 0, std::move(images));
}

bool IsEmpty(const RECT& rect)
{
    return rect.right <= rect.left || rect.bottom <= rect.top;
}

}  // namespace

ValueSlider::ValueSlider(HWND parent, const RECT& bounds, int id, const SliderImages& images,
                         const SliderOptions& options)
    : WindowlessControl(parent, bounds, id, kSliderKind), mOptions(options)
{
    ui::WindowDC dc(parent);
    SliderPictures pictures;
    pictures.decrementUp = LoadPicture(GetInstance(), images.decrementUp, dc.Get());
    pictures.decrementDown = LoadPicture(GetInstance(), images.decrementDown, dc.Get());
    pictures.incrementUp = LoadPicture(GetInstance(), images.incrementUp, dc.Get());
    pictures.incrementDown = LoadPicture(GetInstance(), images.incrementDown, dc.Get());
    pictures.thumb = LoadPicture(GetInstance(), images.thumb, dc.Get());
    pictures.track = LoadPicture(GetInstance(), images.track, dc.Get());
    // The track is loaded twice because Draw builds its offscreen on this copy and paints mTrack
    // into it.
    pictures.trackCopy = LoadPicture(GetInstance(), images.track, dc.Get());
    Build(std::move(pictures));
}

ValueSlider::ValueSlider(HWND parent, const RECT& bounds, int id, SliderPictures pictures,
                         const SliderOptions& options)
    : WindowlessControl(parent, bounds, id, kSliderKind), mOptions(options)
{
    Build(std::move(pictures));
}

ValueSlider::~ValueSlider()
{
    // The links were given plain pointers to the arrows and to this slider, so they go while both
    // still exist.
    mDecrementLink.reset();
    mIncrementLink.reset();
}

void ValueSlider::Build(SliderPictures pictures)
{
    mDecrement = MakeArrow(GetParentWindow(), std::move(pictures.decrementUp), std::move(pictures.decrementDown));
    mIncrement = MakeArrow(GetParentWindow(), std::move(pictures.incrementUp), std::move(pictures.incrementDown));
    mThumb = std::move(pictures.thumb);
    mTrack = std::move(pictures.track);
    mTrackCopy = std::move(pictures.trackCopy);
    // The order matters: placing needs the arrows made above, the links need their addresses, and
    // the geometry reads the arrow, thumb and track pictures.
    PlaceArrows();
    mDecrementLink = std::make_unique<SliderLink>(mDecrement.get(), this);
    mIncrementLink = std::make_unique<SliderLink>(mIncrement.get(), this);
    ComputeGeometry();
}

SliderLookPictures ValueSlider::ExchangeLook(SliderLookPictures look)
{
    // After the swaps the parameter holds the former pictures, and returning it hands their
    // ownership to the caller.
    std::swap(mThumb, look.thumb);
    std::swap(mTrack, look.track);
    std::swap(mTrackCopy, look.trackCopy);
    return look;
}

void ValueSlider::PlaceArrows()
{
    Dib* decrementUp = mDecrement->GetStateImage(0);
    Dib* incrementUp = mIncrement->GetStateImage(0);
    // One missing up picture empties both arrows; DragTo then uses the slider's own edges as its
    // limits.
    if (!decrementUp || !incrementUp) {
        mDecrement->SetBounds(RECT{});
        mIncrement->SetBounds(RECT{});
        return;
    }
    const RECT& bounds = Bounds();
    const int decrementWidth = decrementUp->Width();
    const int decrementHeight = decrementUp->Height();
    const int incrementWidth = incrementUp->Width();
    const int incrementHeight = incrementUp->Height();
    mDecrement->SetBounds(RECT{bounds.left, bounds.top, bounds.left + decrementWidth, bounds.top + decrementHeight});
    if (mOptions.vertical) {
        mIncrement->SetBounds(
            RECT{bounds.left, bounds.bottom - incrementHeight, bounds.left + incrementWidth, bounds.bottom});
        return;
    }
    // The increment arrow sits at the top of a scaled slider and at the bottom of a linear one:
    // with bounds 20 high and an arrow 16 high, the linear one starts 4 pixels down.
    const int top = mOptions.scaled ? bounds.top : bounds.bottom - incrementHeight;
    mIncrement->SetBounds(RECT{bounds.right - incrementWidth, top, bounds.right, top + incrementHeight});
}

void ValueSlider::ComputeGeometry()
{
    const Dib* decrementUp = mDecrement->GetStateImage(0);
    const Dib* incrementUp = mIncrement->GetStateImage(0);
    const bool vertical = mOptions.vertical;
    const int decrementLength = vertical ? PictureHeight(decrementUp) : PictureWidth(decrementUp);
    const int incrementLength = vertical ? PictureHeight(incrementUp) : PictureWidth(incrementUp);
    const int trackLength = vertical ? PictureHeight(mTrack.get()) : PictureWidth(mTrack.get());
    mThumbWidth = PictureWidth(mThumb.get());
    mThumbHeight = PictureHeight(mThumb.get());
    const int thumbLength = vertical ? mThumbHeight : mThumbWidth;
    // Both limits are positions of the thumb's leading edge, so the thumb's own length comes off
    // the far end. With a track of 200, arrows of 16, a thumb of 10 and a gap of 2, the start is
    // 18 and the end 172, a travel of 154; at the end the thumb covers 172 to 182, one gap short
    // of the arrow at 184.
    mTrackStart = decrementLength + mOptions.endGap;
    mTrackEnd = (trackLength - incrementLength) - thumbLength - mOptions.endGap;
    mMapping = SliderMapping::Make(mOptions.minimum, mOptions.maximum, mTrackEnd - mTrackStart,
                                   mOptions.scaled ? SliderScale::Scaled : SliderScale::Linear);
    // The thumb is centred across the track unless it belongs at the edge: height 20 and thumb
    // height 14 give 3 when centred, 6 at the edge.
    if (vertical)
        mThumbTop = (Width() - mThumbWidth) / 2;
    else if (mOptions.thumbAtEdge)
        mThumbTop = Height() - mThumbHeight;
    else
        mThumbTop = (Height() - mThumbHeight) / 2;
    // This comes last because it needs the new mapping.
    mThumbOffset = mMapping.OffsetForValue(static_cast<std::int32_t>(StoredValue()));
}

RECT ValueSlider::ThumbRect() const
{
    const RECT& bounds = Bounds();
    if (mOptions.vertical) {
        const int left = bounds.left + mThumbTop;
        const int top = bounds.top + mTrackStart + mThumbOffset;
        return RECT{left, top, left + mThumbWidth, top + mThumbHeight};
    }
    const int left = bounds.left + mTrackStart + mThumbOffset;
    const int top = bounds.top + mThumbTop;
    return RECT{left, top, left + mThumbWidth, top + mThumbHeight};
}

int ValueSlider::Along(POINT point) const
{
    return mOptions.vertical ? point.y : point.x;
}

int ValueSlider::Draw(HDC dc, const RECT* updateRect)
{
    RECT common{};
    // A null update rectangle skips this test and draws the slider whole.
    if (updateRect && !IntersectRect(&common, &Bounds(), updateRect))
        return 0;
    if (!mTrackCopy)
        return 1;
    const bool ownDC = dc == nullptr;
    ui::WindowDC taken(ownDC ? GetParentWindow() : nullptr);
    HDC target = ownDC ? taken.Get() : dc;
    if (!target)
        return 1;

    // Track and thumb, built off the screen so that the thumb does not flicker.
    Offscreen offscreen(*mTrackCopy, target);
    const RECT whole{0, 0, mTrackCopy->Width(), mTrackCopy->Height()};
    offscreen.DrawDIB(mTrack.get(), whole);
    // These coordinates are relative to the track picture, without the origin of the bounds that
    // ThumbRect adds.
    if (mThumb) {
        const RECT thumb = mOptions.vertical
            ? RECT{mThumbTop, mTrackStart + mThumbOffset, mThumbTop + mThumbWidth,
                   mTrackStart + mThumbOffset + mThumbHeight}
            : RECT{mTrackStart + mThumbOffset, mThumbTop, mTrackStart + mThumbOffset + mThumbWidth,
                   mThumbTop + mThumbHeight};
        offscreen.DrawDIB(mThumb.get(), thumb);
    }

    RECT source = whole;
    RECT destination = Bounds();
    if (ownDC && !mOptions.vertical) {
        // The arrows draw themselves: leave their areas alone.
        const int decrementWidth = PictureWidth(mDecrement->GetStateImage(0));
        const int incrementWidth = PictureWidth(mIncrement->GetStateImage(0));
        // Source and destination lose the same margins, so the picture does not shift: a track of
        // 200 with arrows of 16 is copied from 16 to 184.
        source.left += decrementWidth;
        source.right -= incrementWidth;
        destination.left += decrementWidth;
        destination.right -= incrementWidth;
    }
    offscreen.CopyTo(target, destination, source);
    // With the caller's device context the whole track was copied, arrow areas included, so the
    // arrows must be drawn after it.
    if (!ownDC) {
        mDecrement->Draw(target, updateRect);
        mIncrement->Draw(target, updateRect);
    }
    return 1;
}

LRESULT ValueSlider::SetValue(ControlValue value, Redraw redraw, Notify notify)
{
    if (value < mOptions.minimum)
        value = mOptions.minimum;
    // During a drag the thumb stays under the mouse; recomputing its offset from the value could
    // pull it to another pixel. The offset is set before the base call so that a redraw there
    // finds it.
    if (!mDragging)
        mThumbOffset = mMapping.OffsetForValue(static_cast<std::int32_t>(value));
    return WindowlessControl::SetValue(value, redraw, notify);
}

void ValueSlider::SetBounds(const RECT& rect)
{
    WindowlessControl::SetBounds(rect);
    // The arrows hold window coordinates of their own and must be moved, whereas ThumbRect adds
    // the current origin whenever it is asked.
    PlaceArrows();
}

void ValueSlider::SetTransparentColor(COLORREF rgb, unsigned which)
{
    if (which & kDecrementBit)
        mDecrement->SetTransparentColor(rgb, kAllButtonStates);
    if (which & kIncrementBit)
        mIncrement->SetTransparentColor(rgb, kAllButtonStates);
    if ((which & kThumbBit) && mThumb)
        mThumb->SetTransparentColor(rgb);
    if ((which & kTrackBit) && mTrack)
        mTrack->SetTransparentColor(rgb);
}

// Clamps at the limit in the direction of the step: at 10 with a maximum of 10, a step of 1 stays
// at 10 and still notifies. A value set above the maximum, say 12, falls back to 10 on a step up.
void ValueSlider::StepBy(std::int32_t step)
{
    std::int32_t value = static_cast<std::int32_t>(GetValue());
    if (step < 0)
        value = value + step > mOptions.minimum ? value + step : mOptions.minimum;
    else
        value = value + step < mOptions.maximum ? value + step : mOptions.maximum;
    mThumbOffset = mMapping.OffsetForValue(value);
    SetValue(value, Redraw::Yes, Notify::Yes);
}

void ValueSlider::OnLinkEvent(SliderLink* link, bool inside)
{
    // With the mouse off the arrow nothing steps, although the press goes on.
    if (!inside || !link)
        return;
    if (link == mDecrementLink.get()) {
        StepBy(-mLineStep);
        OutputDebugStringA("Left button tracking\n\r");
    } else if (link == mIncrementLink.get()) {
        StepBy(mLineStep);
        OutputDebugStringA("Right button tracking\n\r");
    }
}

bool ValueSlider::DragTo(POINT point)
{
    const int coordinate = Along(point);
    const RECT& bounds = Bounds();
    const RECT& decrement = mDecrement->Bounds();
    const RECT& increment = mIncrement->Bounds();
    const int low = IsEmpty(decrement) ? (mOptions.vertical ? bounds.top : bounds.left)
                                       : (mOptions.vertical ? decrement.bottom : decrement.right);
    const int high = IsEmpty(increment) ? (mOptions.vertical ? bounds.bottom : bounds.right)
                                        : (mOptions.vertical ? increment.top : increment.left);
    // Beyond the arrows the drag pauses with its anchor unchanged. Coming back at 120 with the
    // anchor at 100 moves the thumb by the full 20.
    if (coordinate < low || coordinate > high)
        return false;
    // Offset 40 with the anchor at 100 and the mouse at 107 gives offset 47, and the anchor then
    // becomes 107.
    int offset = mThumbOffset + (coordinate - mDragAnchor);
    if (offset < 0)
        offset = 0;
    if (offset > mMapping.travel)
        offset = mMapping.travel;
    // The anchor follows even when the offset was clamped, so the thumb leaves the end as soon as
    // the mouse turns back.
    mDragAnchor = coordinate;
    if (offset == mThumbOffset)
        return false;
    mThumbOffset = offset;
    // The thumb is drawn here from the new offset, which is why SetValue is told not to redraw.
    Draw(nullptr, nullptr);
    SetValue(mMapping.ValueForOffset(mThumbOffset), Redraw::No, Notify::Yes);
    return true;
}

void ValueSlider::TrackStart(POINT point)
{
    mTracking = true;
    for (BitmapButton* arrow : {mDecrement.get(), mIncrement.get()}) {
        if (!arrow->HitTest(point.x, point.y))
            continue;
        // The arrow takes the press over: the slider's own press ends here
        // (notifying its unchanged value once), the arrow tracks and repeats.
        SendMessageA(GetParentWindow(), kMsgEndTracking, 0, kFarOutside);
        arrow->MouseDown(point.x, point.y);
        arrow->SetRepeat(kRepeatTimer, kRepeatPeriodMs, Repeat::On);
        // The first step happens at the press itself; the timer brings the later ones.
        OnLinkEvent(arrow == mDecrement.get() ? mDecrementLink.get() : mIncrementLink.get(), true);
        return;
    }
    const RECT thumb = ThumbRect();
    if (PtInRect(&thumb, point)) {
        mDragAnchor = Along(point);
        mDragging = true;
        return;
    }
    // A press on the track: the thumb jumps to the point.
    const int thumbStart = mOptions.vertical ? thumb.top : thumb.left;
    mTrackPress = Along(point) > thumbStart ? 2 : 1;
    // Anchoring at the thumb's middle brings that middle to the mouse: a thumb from 58 to 68 has
    // its anchor at 63, so a press at 100 asks for a move of 37.
    mDragAnchor = mOptions.vertical ? (thumb.top + thumb.bottom) / 2 : (thumb.left + thumb.right) / 2;
    DragTo(point);
    // DragTo stores nothing when the thumb did not move, so the value of the present offset is
    // stored here, without a notification.
    WindowlessControl::SetValue(mMapping.ValueForOffset(mThumbOffset), Redraw::No, Notify::No);
    // TrackMove needs this flag, so the thumb does not follow the mouse for the rest of a track
    // press.
    mTracking = false;
    SetRepeat(kRepeatTimer, kRepeatPeriodMs, Repeat::On);
    const std::int32_t value = static_cast<std::int32_t>(GetValue());
    mThumbOffset = mMapping.OffsetForValue(value);
    SetValue(value, Redraw::Yes, Notify::Yes);
}

void ValueSlider::TrackMove(POINT point, bool)
{
    if (mTracking && mDragging)
        DragTo(point);
}

void ValueSlider::TrackEnd(POINT, bool inside)
{
    // A track press has already stored and reported its value in TrackStart, so only its mark is
    // cleared.
    if (mTrackPress != 0) {
        mTrackPress = 0;
        return;
    }
    const std::int32_t value = static_cast<std::int32_t>(GetValue());
    // With the drag over, the thumb settles from the mouse's offset to the one that belongs to the
    // stored value.
    mDragging = false;
    mThumbOffset = mMapping.OffsetForValue(value);
    // For a release inside, MouseUp notifies the parent afterwards; notifying here too would
    // report the value twice.
    SetValue(value, Redraw::Yes, inside ? Notify::No : Notify::Yes);
}
