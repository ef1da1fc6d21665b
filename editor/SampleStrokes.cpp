/*
 * Prepares the shared painting state and then asks the engine for strokes at single positions of
 * the overview. BeginSampleStrokes has to run before StrokeAt, because the stroke computation
 * works from the engine values and the generator in Painting(). The sampler keeps the world's
 * pixels locked from construction to destruction, and mWorld doubles as the flag that the lock is
 * held.
 */
#include "editor/SampleStrokes.h"

#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/AngleTables.h"
#include "host/run/RunState.h"
#include "engine/EngineValues.h"
#include "engine/ParameterBlock.h"
#include "engine/Random.h"
#include "engine/RealToInteger.h"


namespace {

constexpr std::int32_t kOverviewBytesPerPixel = 4;
constexpr double kDegreesPerTurn = 360.0;
// The edge measure's radius on the overview, a few of its pixels: the
// overview is far smaller than the image the strokes are laid out on.
constexpr std::int32_t kOverviewEdgeRadius = 2;

}  // namespace

void BeginSampleStrokes(const ParameterBlock& params)
{
    PaintingContext& painting = Painting();
    DeriveEngineValues(params, painting.gEngineValues);
    NotePictureNeeds(painting.gEngineValues);
    // Set after the derivation, which fills the same structure and could overwrite it.
    painting.gEngineValues.edgeRadius = kOverviewEdgeRadius;
    if (params.jitterFrames == 0)
        painting.random.Seed(static_cast<std::uint32_t>(params.randomSeed));
}

OverviewSampler::OverviewSampler(GraphicsPort* world, std::int32_t fallbackWidth, std::int32_t fallbackHeight)
    : mWidth(fallbackWidth), mHeight(fallbackHeight)
{
    const std::int32_t width = WorldWidth(world);
    const std::int32_t height = WorldHeight(world);
    // The sizes are tested first, so an empty world is never locked; leaving here keeps mWorld
    // null and the fallback size in force.
    if (width <= 0 || height <= 0 || Failed(LockWorldPixels(world)))
        return;
    const PixMapRecord* pixels = PixMapOf(world);
    if (!pixels || !pixels->baseAddress || pixels->pixelSize != 8 * kOverviewBytesPerPixel) {
        // The destructor unlocks only when mWorld is set, so a lock on unusable pixels must be
        // released here.
        UnlockWorldPixels(world);
        return;
    }
    mWorld = world;
    mWidth = width;
    mHeight = height;
    mSource = SampleSource{pixels->baseAddress, WorldRowBytes(world), kOverviewBytesPerPixel, width, height, 0,
                           SampleOrder::BlueGreenRed};
}

OverviewSampler::~OverviewSampler()
{
    if (mWorld)
        UnlockWorldPixels(mWorld);
}

ThumbnailColor OverviewSampler::ColorAt(std::int32_t x, std::int32_t y) const
{
    if (!mWorld)
        return ThumbnailColor{0, 0, 0};
    // Positions outside read the nearest edge pixel: x = 120 in a picture 100 wide reads column
    // 99.
    x = x < 0 ? 0 : (x > mWidth - 1 ? mWidth - 1 : x);
    y = y < 0 ? 0 : (y > mHeight - 1 ? mHeight - 1 : y);
    const std::uint8_t* pixel = mSource.pixels + static_cast<std::ptrdiff_t>(y) * mSource.rowBytes
        + static_cast<std::ptrdiff_t>(x) * kOverviewBytesPerPixel;
    // Bytes lie in memory as blue, green, red.
    return ThumbnailColor{pixel[2], pixel[1], pixel[0]};
}

SampleStroke OverviewSampler::StrokeAt(std::int32_t x, std::int32_t y) const
{
    StrokeEntry entry{};
    entry.x = LowSigned16(x);
    entry.y = LowSigned16(y);
    double radians = 0.0;
    // The look's colour, opacity and angle index come back in the entry, the unrounded angle
    // through the pointer and the size as the result.
    const double size = ComputeStrokeLook(Painting(), entry, mSource, mWidth, mHeight, &radians);
    return SampleStroke{entry.red, entry.green, entry.blue, entry.opacity, entry.angleIndex, radians, size};
}

std::int32_t WholeDegrees(double radians)
{
    // One radian is 57.3 degrees and gives 57.
    return TruncateToInt32(radians / kAngleRange * kDegreesPerTurn);
}
