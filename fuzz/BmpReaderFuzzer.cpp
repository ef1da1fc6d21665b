// Feeds arbitrary bytes to the BMP readers as a brush file and as a packed
// DIB, then runs whatever was accepted through the DIB helpers, a world and
// the brush image, so that a damaged file can reach every reader of the
// bytes it describes.
#include "bitmaps/BmpFile.h"
#include "bitmaps/DibUtilities.h"
#include "bitmaps/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "engine/ParameterBlock.h"
#include "host/HostAbi.h"
#include "host/RunState.h"

#include <cstddef>
#include <cstdint>

namespace {

void Exercise(DibBlock block)
{
    if (!block)
        return;
    GetDibInfo(block);
    BitmapInfoHeader header{};
    ReadDibHeader(block, header);
    if (DibBlock copy = ScaledDibCopy(block, 32, 32))
        platform::FreeBlock(copy);
    FlipDibRows(block);
    FlipDibRows(block);
    GraphicsPort* world = WorldFromDib(block);
    if (!world) {
        platform::FreeBlock(block);
        return;
    }
    if (LockWorldPixels(world) == 0)
        UnlockWorldPixels(world);
    // The brush image reads the world's rows (copying or resampling them).
    GraphicsPort* saved = gBrushScreen;
    gBrushScreen = world;
    CreateBrushImage(world);
    gBrushScreen = saved;
    DisposeWorld(world);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A 300 x 300 image; the input's length picks a large or a small stroke
    // size, so both the copying and the resampling of the brush run.
    static host::FilterRecord record{};
    record.imageSize.h = 300;
    record.imageSize.v = 300;
    gFilterRecord = &record;
    gParams.sizeValue1 = size % 2 == 0 ? 500 : 60000;
    gParams.sizeValue2 = 0;
    {
        ByteReader reader(data, size);
        bool rejected = false;
        Exercise(ReadBrushDib(reader, rejected));
    }
    {
        ByteReader reader(data, size);
        Exercise(ReadPackedDib(reader));
    }
    DisposeBrushImage();
    return 0;
}
