#include "host/run/PreviewRendering.h"

#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Rasterizer.h"
#include "engine/StrokeAttributes.h"
#include "engine/StrokeLayout.h"
#include "engine/StrokeList.h"
#include "engine/StrokeSort.h"
#include "host/memory/Handles.h"
#include "host/messages/Messages.h"
#include "engine/RectGeometry.h"
#include "host/run/PreviewScreens.h"
#include "host/run/RunState.h"
#include "platform/Platform.h"


namespace {

constexpr std::int16_t kNoError = 0;
constexpr std::int16_t kOutOfMemory = -108;
constexpr std::int32_t kQuickPreviewStrokes = 200;
constexpr std::int32_t kMinimumDensity = 1;
constexpr double kScaleUnit = 1.0 / 255.0;
constexpr std::uint8_t kUnderCoverage = 255;

// Calls the host's abort procedure so that it can serve its windows.
class HostPoller {
public:
    explicit HostPoller(PollRate rate) : mRate(rate), mLast(platform::TickCount()) {}

    void BetweenStrokes()
    {
        const host::AbortProc abort = gFilterRecord ? gFilterRecord->abortProc : nullptr;
        if (!abort)
            return;
        if (mRate == PollRate::Rarely) {
            const std::uint32_t now = platform::TickCount();
            if (now - mLast < kRarePollMilliseconds)
                return;
            mLast = now;
        }
        abort();
    }

private:
    PollRate mRate;
    std::uint32_t mLast;
};

// The before-screen as the attribute stage's source: its origin is the
// region's top-left corner, so column x of the area is screen column
// x - band.left. Strokes read their colour there and measure edges within
// the region only.
SampleSource SourceOf(const PreviewPixels& before, const QDRect& band)
{
    SampleSource source{before.pixels, before.rowBytes, kPreviewBytesPerPixel, before.width,
                        before.height, band.top, SampleOrder::BlueGreenRed};
    source.firstColumn = band.left;
    return source;
}

void ComputeAttributes(const PreviewPixels& before, const QDRect& band, std::int32_t width, std::int32_t height)
{
    const SampleSource source = SourceOf(before, band);
    for (std::int32_t index = 0; index < gStrokes.count; ++index) {
        StrokeEntry& stroke = gStrokes.entries[index];
        ComputeStrokeAttributes(stroke, source, width, height);
        // The bounds run for every stroke: their top orders the list.
        const bool meets = StrokeBounds(stroke, band);
        stroke.culled = (stroke.scale == 0 || !meets) ? 1 : 0;
        stroke.raster = nullptr;
    }
    if (gEngineValues.orderedLayering)
        SortStrokesByTop();
    else
        ShuffleStrokes();
}

std::uint8_t* Row(const PreviewPixels& screen, std::int32_t row)
{
    return screen.pixels + static_cast<std::ptrdiff_t>(row) * screen.rowBytes;
}

// The after-screen before any stroke: the background colour or the
// before-screen, and every coverage byte at its starting value.
void PaintBackground(const PreviewPixels& before, const PreviewPixels& after, std::int32_t width, std::int32_t height)
{
    const EngineValues& values = gEngineValues;
    const std::uint8_t coverage = values.underMode ? kUnderCoverage : 0;
    for (std::int32_t row = 0; row < height; ++row) {
        std::uint8_t* target = Row(after, row);
        const std::uint8_t* source = Row(before, row);
        for (std::int32_t column = 0; column < width; ++column) {
            std::uint8_t* pixel = target + column * kPreviewBytesPerPixel;
            if (values.paintOnBackground == 1) {
                pixel[0] = values.backgroundRGB[2];
                pixel[1] = values.backgroundRGB[1];
                pixel[2] = values.backgroundRGB[0];
            } else {
                const std::uint8_t* under = source + column * kPreviewBytesPerPixel;
                pixel[0] = under[0];
                pixel[1] = under[1];
                pixel[2] = under[2];
            }
            pixel[3] = coverage;
        }
    }
}

std::int16_t PaintStrokes(const PreviewPixels& after, const QDRect& band, PollRate poll)
{
    if (gStrokes.count <= 0)
        return kNoError;
    auto* raster = reinterpret_cast<StrokeRaster*>(NewPtrClear(sizeof(StrokeRaster)));
    if (!raster)
        return kOutOfMemory;
    HostPoller poller(poll);
    for (std::int32_t index = 0; index < gStrokes.count; ++index) {
        poller.BetweenStrokes();
        StrokeEntry& stroke = gStrokes.entries[index];
        if (stroke.culled)
            continue;
        const double scale = stroke.scale * kScaleUnit;
        if (!BeginStroke(raster, stroke.angleIndex, scale, scale, stroke.x, stroke.y))
            continue;
        stroke.raster = raster;
        PaintWholeStroke(stroke, after.pixels, band, after.rowBytes);
        stroke.raster = nullptr;
    }
    DisposePtr(raster);
    return kNoError;
}

struct LockedScreen {
    explicit LockedScreen(GraphicsPort* world) : world(world), locked(world && LockWorldPixels(world) == kNoError) {}
    ~LockedScreen()
    {
        if (locked)
            UnlockWorldPixels(world);
    }
    LockedScreen(const LockedScreen&) = delete;
    LockedScreen& operator=(const LockedScreen&) = delete;

    PreviewPixels Pixels() const
    {
        return PreviewPixels{PixMapOf(world)->baseAddress, WorldRowBytes(world), WorldWidth(world), WorldHeight(world)};
    }

    GraphicsPort* world;
    bool locked;
};

}  // namespace

std::int16_t PreviewCore(const PreviewPixels& before, const PreviewPixels& after, const QDRect& region,
                         PollRate poll)
{
    const QDRect filter{gFilterRecord->filterRect.top, gFilterRecord->filterRect.left,
                        gFilterRecord->filterRect.bottom, gFilterRecord->filterRect.right};
    const QDRect relative = rects::RelativeTo(region, filter);
    const std::int32_t width = rects::Width(filter);
    const std::int32_t height = std::max<std::int32_t>(rects::Height(filter), relative.bottom);

    if (gParams.density < kMinimumDensity) {
        ReleaseStrokes();
        DeriveEngineValues(gParams);
    } else {
        const std::int16_t laidOut = LayoutStrokes(width, height, gParams.density, &relative);
        if (laidOut != kNoError)
            return laidOut;
    }

    // The region's pixels that both screens hold.
    const std::int32_t columns = std::min({rects::Width(relative), before.width, after.width});
    const std::int32_t rows = std::min({rects::Height(relative), before.height, after.height});
    if (columns <= 0 || rows <= 0)
        return kNoError;
    QDRect band = relative;
    band.right = static_cast<std::int16_t>(band.left + columns);
    band.bottom = static_cast<std::int16_t>(band.top + rows);

    ComputeAttributes(before, band, width, height);
    PaintBackground(before, after, columns, rows);
    return PaintStrokes(after, band, poll);
}

void RenderPreview(GraphicsPort* before, GraphicsPort* after, const QDRect& region, PollRate poll)
{
    std::int16_t result = kNoError;
    {
        LockedScreen beforeScreen(before);
        LockedScreen afterScreen(after);
        if (beforeScreen.locked && afterScreen.locked)
            result = PreviewCore(beforeScreen.Pixels(), afterScreen.Pixels(), region, poll);
    }
    ReleaseStrokes();
    if (result == kOutOfMemory)
        ShowMarkedMessage("pCould not allocate brush list.\r\rTry increasing memory partition.");
    if (gResult != 0) {
        ShowMarkedMessage("pUnknown Preview Error.");
        gResult = 0;
    }
}

void QuickPreview()
{
    const std::int32_t savedCount = gParams.strokeCount;
    const std::int32_t savedDensity = gParams.density;
    if (gParams.strokeCount >= kQuickPreviewStrokes) {
        gParams.strokeCount = kQuickPreviewStrokes;
        gParams.density = DensityFromCount(HostImageArea(), kQuickPreviewStrokes);
    }
    const bool locked = gThumbnail && LockWorldPixels(gThumbnail) == kNoError;
    RenderPreview(gBeforeScreen, gAfterScreen, gPreviewRegion, PollRate::Rarely);
    if (locked)
        UnlockWorldPixels(gThumbnail);
    gParams.strokeCount = savedCount;
    gParams.density = savedDensity;
}
