// A slider made of pictures: a track, a thumb that moves along it and an arrow
// button at each end that steps the value by one while it is held (with
// auto-repeat). Dragging the thumb reports every intermediate value; a press
// on the track makes the thumb jump there. The scaled mapping gives the first
// tenth of the values most of the track (see SliderMapping.h).
//
// The arrows are push buttons owned by the slider and not listed in the
// window; presses on them arrive through the slider, which hands the press
// over to the arrow.
#pragma once

#include "ui/win32/ControlResources.h"
#include "ui/win32/SliderMapping.h"
#include "ui/win32/WindowlessControl.h"

#include <memory>

class BitmapButton;
class Dib;

// A slider's pictures, already loaded: the arrows' up and pressed looks, the
// thumb, the track and the copy of the track the offscreen starts from. Any
// may be null (that part is not drawn).
struct SliderPictures {
    std::unique_ptr<Dib> decrementUp;
    std::unique_ptr<Dib> decrementDown;
    std::unique_ptr<Dib> incrementUp;
    std::unique_ptr<Dib> incrementDown;
    std::unique_ptr<Dib> thumb;
    std::unique_ptr<Dib> track;
    std::unique_ptr<Dib> trackCopy;
};

// A thumb, a track and the track's copy: one look of a slider.
struct SliderLookPictures {
    std::unique_ptr<Dib> thumb;
    std::unique_ptr<Dib> track;
    std::unique_ptr<Dib> trackCopy;
};

class ValueSlider : public WindowlessControl {
public:
    // The repeat timer of the arrows and of track presses.
    static constexpr UINT_PTR kRepeatTimer = 1;
    static constexpr UINT kRepeatPeriodMs = 50;

    // Loads the pictures from the module's bitmap resources, for the parent
    // window's device context.
    ValueSlider(HWND parent, const RECT& bounds, int id, const SliderImages& images, const SliderOptions& options);
    // Takes the given pictures.
    ValueSlider(HWND parent, const RECT& bounds, int id, SliderPictures pictures, const SliderOptions& options);
    ~ValueSlider() override;

    // Builds the track (and thumb) in an offscreen and copies it into the
    // bounds, then draws the arrows. Drawn on its own (dc null) it leaves the
    // arrows' areas to the arrows.
    int Draw(HDC dc, const RECT* updateRect) override;
    // Values below the minimum become the minimum (there is no upper clamp);
    // the thumb follows unless it is being dragged.
    LRESULT SetValue(ControlValue value, Redraw redraw, Notify notify) override;
    // Places the arrows in the new bounds as well.
    void SetBounds(const RECT& rect) override;
    // Bits: 1 track, 2 thumb, 4 decrement arrow, 8 increment arrow.
    void SetTransparentColor(COLORREF rgb, unsigned which) override;
    // An arrow held with the mouse inside steps the value by one.
    void OnLinkEvent(SliderLink* link, bool inside) override;
    void TrackStart(POINT point) override;
    void TrackMove(POINT point, bool inside) override;
    void TrackEnd(POINT point, bool inside) override;

    // The geometry, for the panels and the tests.
    int TrackStartOffset() const { return mTrackStart; }
    int TrackEndOffset() const { return mTrackEnd; }
    int Travel() const { return mMapping.travel; }
    float Factor() const { return mMapping.factor; }
    int ThumbOffset() const { return mThumbOffset; }
    // The thumb's rectangle in the window.
    RECT ThumbRect() const;
    const SliderMapping& Mapping() const { return mMapping; }
    BitmapButton* DecrementArrow() const { return mDecrement.get(); }
    BitmapButton* IncrementArrow() const { return mIncrement.get(); }

protected:
    // Replaces the thumb, the track and the track's copy; answers the ones
    // they replace. The geometry stays as it was.
    SliderLookPictures ExchangeLook(SliderLookPictures look);

private:
    void Build(SliderPictures pictures);
    void PlaceArrows();
    void ComputeGeometry();
    int Along(POINT point) const;
    // Moves the thumb by the mouse's travel since the anchor; answers whether
    // it moved.
    bool DragTo(POINT point);
    void StepBy(std::int32_t step);

    std::unique_ptr<BitmapButton> mDecrement;
    std::unique_ptr<BitmapButton> mIncrement;
    std::unique_ptr<SliderLink> mDecrementLink;
    std::unique_ptr<SliderLink> mIncrementLink;
    std::unique_ptr<Dib> mThumb;
    std::unique_ptr<Dib> mTrack;
    std::unique_ptr<Dib> mTrackCopy;
    SliderOptions mOptions;
    std::int32_t mLineStep = 1;
    SliderMapping mMapping;
    int mTrackStart = 0;
    int mTrackEnd = 0;
    int mThumbTop = 0;  // across the track: top for horizontal, left for vertical
    int mThumbWidth = 0;
    int mThumbHeight = 0;
    int mThumbOffset = 0;
    int mDragAnchor = 0;
    bool mDragging = false;
    bool mTracking = false;
    // 0 no track press, 1 before the thumb, 2 after it.
    std::int16_t mTrackPress = 0;
};
