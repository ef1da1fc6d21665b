// A brush of the editor's slots, without its drawing: a built-in brush (a
// bitmap resource of the module) or a brush file (an 8-bit BMP file), its
// full-size picture, which comes and goes, and its 32 × 32 thumbnail.
//
// The full picture is present after construction only when the brush was
// made keeping it; it is dropped and reloaded whenever the brush is made
// current (the engine's brush offscreen then owns those pixels), and reloaded
// on demand before saving. Choosing a file in the open dialog and drawing the
// thumbnail belong to the Win32 layer, which hands the chosen path to
// LoadChosenFile.
#pragma once

#include "bitmaps/dib/DibUtilities.h"
#include "engine/BrushSource.h"
#include "engine/StyleRecord.h"
#include "host/memory/Result.h"

#include <cstdint>
#include <memory>
#include <string>

enum class BrushKind : std::int16_t { BuiltIn = 0, File = 1 };

// Whether a newly made brush keeps its full picture or only its thumbnail.
enum class FullBitmapAfterLoad { Drop, Keep };

// The string shown, under caption 12, for a file that is no brush file.
constexpr int kRejectedBrushFileString = 16;
constexpr std::int32_t kThumbnailSide = 32;  // pixels

struct PaintingContext;

class Brush : public BrushSource {
public:
    // Built-in brush `id` for slot `slot`. An id without a bitmap resource
    // gives a brush without a full picture and with a black thumbnail.
    static std::unique_ptr<Brush> BuiltIn(std::int32_t id, std::int16_t slot, FullBitmapAfterLoad keep);
    // The brush file at `path` for slot `slot`, read without a dialog. A file
    // that is read but is no brush file shows string 16; one that cannot be
    // read shows nothing; either way the brush has no full picture. The path
    // comes from a style file or a parameter block, so it is opened only when
    // it names a regular local file (IsOpenableBrushPath).
    static std::unique_ptr<Brush> FromFile(const std::string& path, std::int16_t slot, FullBitmapAfterLoad keep);

    ~Brush() override;
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    BrushKind Kind() const { return mKind; }
    std::int32_t Id() const { return mId; }
    const char* Path() const { return mPath; }
    std::int16_t Slot() const { return mSlot; }
    // The brush as a style names it: its id, and its path for a brush file.
    BrushRef Ref() const;

    // BrushSource: the full picture and its hand-over to the brush offscreen.
    bool HasFullBitmap() const override { return mFullBitmap != nullptr; }
    // (Re)loads the full picture from the resource or the file, without
    // asking. A built-in brush drops the old picture first; a brush file
    // keeps it unless the new one is read and accepted.
    void LoadFullBitmap() override;
    platform::MemoryBlock FullBitmap() const override { return mFullBitmap; }
    void ReleaseFullBitmapOwnership() override { mFullBitmap = nullptr; }

    // A file the user chose for this brush file: it becomes the brush's path,
    // and its picture replaces the full picture when it is read and accepted
    // (string 16 when it is read but refused). True when it was accepted.
    bool LoadChosenFile(const std::string& path);
    void DropFullBitmap();

    // The 32 × 32 nearest-neighbour copy of the picture, owned by the brush;
    // null when none could be made.
    DibBlock Thumbnail() const { return mThumbnail; }

    // Makes this brush the one the painting's strokes are drawn from (the
    // engine's MakeBrushCurrent): kNoError, kStopped when it has no usable
    // picture, kOutOfMemory for memory. A failure the engine says to tell is
    // shown as its number.
    Result MakeCurrent(PaintingContext& painting);

private:
    Brush(BrushKind kind, std::int32_t id, const std::string& path, std::int16_t slot);
    // Loads, makes the thumbnail and drops the full picture unless kept.
    void Construct(FullBitmapAfterLoad keep);
    // Reads the file at the path; true when accepted (the picture replaced).
    bool ReadBrushFile();
    void MakeThumbnail();

    DibBlock mThumbnail = nullptr;
    DibBlock mFullBitmap = nullptr;
    std::int16_t mSlot;
    BrushKind mKind;
    std::int32_t mId;
    char mPath[kPathChars] = {};
    // Set once the user chose the file in the open dialog: a path the user
    // picked is opened as picked, a network share's included.
    bool mPathChosen = false;
};
