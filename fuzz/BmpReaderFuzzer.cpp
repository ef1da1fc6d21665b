// Feeds arbitrary bytes to the BMP readers as a brush file and as a packed
// DIB, then runs whatever was accepted through the DIB helpers, a world and
// the brush image, so that a damaged file can reach every reader of the
// bytes it describes. The same bytes are also written to a file and loaded
// with LoadBrushFile, which must agree with the reader of the bytes in
// memory; an accepted brush written back with WriteBmpFile must load again
// to the same block.
#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/dib/DibUtilities.h"
#include "bitmaps/dib/OffscreenWorld.h"
#include "engine/BrushImage.h"
#include "engine/PaintingContext.h"
#include "engine/ParameterBlock.h"
#include "fuzz/FuzzDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Exercise(PaintingContext& painting, DibBlock block)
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
    GraphicsPort* saved = painting.gBrushScreen;
    painting.gBrushScreen = world;
    CreateBrushImage(painting, world);
    painting.gBrushScreen = saved;
    DisposeWorld(world);
}

std::string FilePath(const char* name)
{
    return FuzzDirectory("bmp") + "/" + name;
}

bool SameBlocks(DibBlock a, DibBlock b)
{
    if (!a || !b)
        return a == b;
    const std::size_t size = platform::BlockSize(a);
    if (platform::BlockSize(b) != size)
        return false;
    const void* first = platform::LockBlock(a);
    const void* second = platform::LockBlock(b);
    const bool same = std::memcmp(first, second, size) == 0;
    platform::UnlockBlock(a);
    platform::UnlockBlock(b);
    return same;
}

void Free(DibBlock block)
{
    if (block)
        platform::FreeBlock(block);
}

// The file reader agrees with the memory reader, and what it accepts
// survives a round trip through WriteBmpFile.
void CheckBrushFile(const std::uint8_t* data, std::size_t size)
{
    const std::string path = FilePath("brush.bmp");
    if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
        if (size)
            std::fwrite(data, 1, size, file);
        std::fclose(file);
    }
    ByteReader reader(data, size);
    bool rejectedInMemory = false;
    DibBlock inMemory = ReadBrushDib(reader, rejectedInMemory);
    bool rejected = false;
    DibBlock loaded = LoadBrushFile(path, rejected);
    if (rejected != rejectedInMemory || !SameBlocks(loaded, inMemory))
        std::abort();
    if (loaded) {
        const std::string copy = FilePath("copy.bmp");
        if (!WriteBmpFile(copy, loaded))
            std::abort();
        bool rejectedCopy = false;
        DibBlock again = LoadBrushFile(copy, rejectedCopy);
        if (!SameBlocks(again, loaded))
            std::abort();
        Free(again);
    }
    Free(loaded);
    Free(inMemory);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // A 300 x 300 image; the input's length picks a large or a small stroke
    // size, so both the copying and the resampling of the brush run.
    // A painting of its own for every input; it frees its brush image.
    PaintingContext painting;
    painting.gBrushImageRun = BrushImageRun{300 * 300, BrushImageUse::Rendering};
    painting.gParams.sizeValue1 = size % 2 == 0 ? 500 : 60000;
    painting.gParams.sizeValue2 = 0;
    {
        ByteReader reader(data, size);
        bool rejected = false;
        Exercise(painting, ReadBrushDib(reader, rejected));
    }
    {
        ByteReader reader(data, size);
        Exercise(painting, ReadPackedDib(reader));
    }
    CheckBrushFile(data, size);
    return 0;
}
