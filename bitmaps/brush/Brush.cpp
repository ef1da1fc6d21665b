/*
 * Gives each brush its two bitmaps, the full one and a small thumbnail, and hands the brush to the
 * painting engine. Both factories run Construct, which loads the full bitmap from a resource or a
 * file, scales the thumbnail from it and then drops the full one if asked. That order matters,
 * because the thumbnail can only be drawn while the full bitmap is loaded. The brush owns both
 * blocks and frees them in its destructor.
 */
#include "bitmaps/brush/Brush.h"

#include "bitmaps/dib/BmpFile.h"
#include "bitmaps/brush/BrushPaths.h"
#include "bitmaps/brush/BuiltInBrushes.h"
#include "bitmaps/dib/DeviceThumbnail.h"
#include "engine/BrushImage.h"
#include "host/messages/Messages.h"

#include <cstring>

namespace {

// Nulls the caller's pointer as well, so freeing the same member twice does nothing the second
// time.
void Free(DibBlock& block)
{
    if (block)
        platform::FreeBlock(block);
    block = nullptr;
}

}  // namespace

Brush::Brush(BrushKind kind, std::int32_t id, const std::string& path, std::int16_t slot)
    : mSlot(slot), mKind(kind), mId(id)
{
    std::size_t length = path.size() < sizeof(mPath) - 1 ? path.size() : sizeof(mPath) - 1;
    std::memcpy(mPath, path.data(), length);
}

Brush::~Brush()
{
    Free(mThumbnail);
    Free(mFullBitmap);
}

std::unique_ptr<Brush> Brush::BuiltIn(std::int32_t id, std::int16_t slot, FullBitmapAfterLoad keep)
{
    std::unique_ptr<Brush> brush(new Brush(BrushKind::BuiltIn, id, std::string(), slot));
    brush->Construct(keep);
    return brush;
}

std::unique_ptr<Brush> Brush::FromFile(const std::string& path, std::int16_t slot, FullBitmapAfterLoad keep)
{
    std::unique_ptr<Brush> brush(new Brush(BrushKind::File, kNoBrushId, path, slot));
    brush->Construct(keep);
    return brush;
}

// A built-in brush is identified by its id alone; a file brush carries kNoBrushId and is
// identified by its path.
BrushRef Brush::Ref() const
{
    if (mKind == BrushKind::BuiltIn)
        return BuiltInBrushRef(mId);
    BrushRef ref{};
    ref.id = kNoBrushId;
    std::memcpy(ref.path, mPath, sizeof(ref.path));
    return ref;
}

void Brush::Construct(FullBitmapAfterLoad keep)
{
    Free(mThumbnail);
    LoadFullBitmap();
    MakeThumbnail();
    if (keep == FullBitmapAfterLoad::Drop)
        DropFullBitmap();
}

void Brush::LoadFullBitmap()
{
    if (mKind == BrushKind::BuiltIn) {
        Free(mFullBitmap);
        mFullBitmap = LoadDibResource(platform::ModuleInstance(), mId);
        return;
    }
    ReadBrushFile();
}

bool Brush::LoadChosenFile(const std::string& path)
{
    std::memset(mPath, 0, sizeof(mPath));
    std::memcpy(mPath, path.data(), path.size() < sizeof(mPath) - 1 ? path.size() : sizeof(mPath) - 1);
    // Must be set before the read: it lets ReadBrushFile skip the IsOpenableBrushPath check, and
    // it stays set for later reloads.
    mPathChosen = true;
    bool accepted = ReadBrushFile();
    if (accepted)
        MakeThumbnail();
    return accepted;
}

// Returns true only when a new bitmap was stored. A rejected file brings up a message; the other
// failures just return false.
bool Brush::ReadBrushFile()
{
    if (mPath[0] == 0 || !(mPathChosen || IsOpenableBrushPath(mPath)))
        return false;
    bool rejected = false;
    DibBlock loaded = LoadBrushFile(mPath, rejected);
    if (rejected)
        ShowResourceError(kRejectedBrushFileString);
    if (!loaded)
        return false;
    // The old bitmap is released only once its replacement is loaded, so a failed read leaves the
    // former picture usable.
    Free(mFullBitmap);
    mFullBitmap = loaded;
    return true;
}

void Brush::DropFullBitmap()
{
    Free(mFullBitmap);
}

void Brush::MakeThumbnail()
{
    Free(mThumbnail);
    if (mFullBitmap)
        mThumbnail = ScaledDibCopy(mFullBitmap, kThumbnailSide, kThumbnailSide);
    // A depth the copy does not handle: let the system draw it small.
    if (!mThumbnail && mFullBitmap)
        mThumbnail = DeviceThumbnail(mFullBitmap, kThumbnailSide);
    // Without a picture (or when it cannot be copied) the slot shows black.
    if (!mThumbnail)
        mThumbnail = NewDib(kThumbnailSide, kThumbnailSide, 8);
}

Result Brush::MakeCurrent(PaintingContext& painting)
{
    const BrushImageResult made = MakeBrushCurrent(painting, *this);
    // The code goes back to the caller whether or not its number was shown.
    if (made.tellNumber)
        ShowErrorNumber(ToHostResult(made.code));
    return made.code;
}
