// A style as the library, the editor and the style files hold it. Its fields
// are addressed by member index 0 to 42; bytes 520 to 3023 are the body of a
// style file and keep their little-endian layout.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr int kPathChars = 260;

// A brush named by the resource id of a built-in brush (-1 for none) and by
// its name or the path of its brush file.
struct BrushRef {
    std::int32_t id;
    char path[kPathChars];
};
static_assert(sizeof(BrushRef) == 264, "BrushRef is 264 bytes");

// Style modes are 0-based here and 1-based in the parameter block.
enum VariationMode : std::int32_t {
    kModeConstant = 0,
    kModeRandom = 1,
    kModeRadial = 2,
    kModeHorizontal = 3,
    kModeVertical = 4,
    kModeHue = 5,
    kModeSaturation = 6,
    kModeBrightness = 7,
    kModeImageEdges = 8,  // block mode 9; older builds paint it as an unknown mode
};

// How one of opacity, angle and size varies over the image.
struct VariationSpec {
    std::int32_t mode;
    std::int32_t value1;
    std::int32_t value2;
    std::int32_t variation;
    std::int32_t centerX;  // 0..16383 from the left edge
    std::int32_t centerY;  // 0..16383 from the bottom edge
};
static_assert(sizeof(VariationSpec) == 24, "VariationSpec is 24 bytes");

constexpr int kBrushSlotCount = 8;

enum PaintMixing : std::int32_t { kMixBlend = 0, kMixOver = 1, kMixUnder = 2, kMixSum = 3, kMixDiff = 4 };

struct StyleRecord {
    char folderName[kPathChars];
    char styleName[kPathChars];
    BrushRef currentBrush;
    VariationSpec opacity;
    VariationSpec angle;
    VariationSpec size;
    std::int32_t paintOnImage;
    std::int32_t useImageColor;
    std::int32_t strokeColor;      // 0x00BBGGRR
    std::int32_t backgroundColor;  // 0x00BBGGRR
    std::int32_t saturationVariation;
    std::int32_t hueVariation;
    std::int32_t brightnessVariation;
    std::int32_t layering;  // 0 random, 1 ordered
    std::int32_t strokeCount;
    std::int32_t paintMixing;
    std::int32_t horizontalJitter;
    std::int32_t verticalJitter;
    std::int32_t randomSeed;
    std::int32_t jitterFrames;
    BrushRef brushSlots[kBrushSlotCount];
    void* menuItem;  // in memory only
};

constexpr std::size_t kStyleFileOffset = 520;
constexpr std::size_t kStyleFileBytes = 2504;

static_assert(offsetof(StyleRecord, currentBrush) == 520, "layout");
static_assert(offsetof(StyleRecord, opacity) == 784, "layout");
static_assert(offsetof(StyleRecord, angle) == 808, "layout");
static_assert(offsetof(StyleRecord, size) == 832, "layout");
static_assert(offsetof(StyleRecord, paintOnImage) == 856, "layout");
static_assert(offsetof(StyleRecord, strokeColor) == 864, "layout");
static_assert(offsetof(StyleRecord, layering) == 884, "layout");
static_assert(offsetof(StyleRecord, strokeCount) == 888, "layout");
static_assert(offsetof(StyleRecord, randomSeed) == 904, "layout");
static_assert(offsetof(StyleRecord, jitterFrames) == 908, "layout");
static_assert(offsetof(StyleRecord, brushSlots) == 912, "layout");
static_assert(offsetof(StyleRecord, menuItem) == 3024, "layout");
static_assert(kStyleFileOffset + kStyleFileBytes == 3024, "the file body ends before menuItem");

// Member indices of the style's fields.
enum StyleMember : int {
    kMemberStyleName = 0,
    kMemberFolderName = 1,
    kMemberCurrentBrush = 2,
    kMemberStrokeCount = 3,
    kMemberHorizontalJitter = 4,
    kMemberVerticalJitter = 5,
    kMemberLayering = 6,
    kMemberPaintMixing = 7,
    kMemberHueVariation = 8,
    kMemberSaturationVariation = 9,
    kMemberBrightnessVariation = 10,
    kMemberUseImageColor = 11,
    kMemberStrokeColor = 12,
    kMemberPaintOnImage = 13,
    kMemberBackgroundColor = 14,
    kMemberAngleMode = 15,   // 15..20: mode, value1, value2, variation, centerX, centerY
    kMemberOpacityMode = 21, // 21..26
    kMemberSizeMode = 27,    // 27..32
    kMemberRandomSeed = 33,
    kMemberJitterFrames = 34,
    kMemberFirstBrushSlot = 35,  // 35..42
    kMemberLast = 42,
};

// Offsets within a VariationSpec block of members.
enum VariationField : int { kFieldMode = 0, kFieldValue1, kFieldValue2, kFieldVariation, kFieldCenterX, kFieldCenterY };

// Fills a style with the defaults; copies folder and name when a folder is
// given (name may then be null for an empty name).
void InitStyle(StyleRecord& style, const char* folder, const char* name);
void CopyStyle(StyleRecord& to, const StyleRecord& from);
// The library's order: by folder, then by name, bytes compared unsigned.
bool StyleNotAfter(const StyleRecord& a, const StyleRecord& b);
bool SameStyle(const StyleRecord& a, const StyleRecord& b);

// Access by member index. Numbers travel as their 32-bit value; members 0 and
// 1 as the address of a zero-terminated text; members 2 and 35 to 42 as the
// address of a BrushRef. An index outside 0..42 reads -1 and writes nothing.
std::intptr_t GetStyleMember(const StyleRecord& style, int member);
void SetStyleMember(StyleRecord& style, int member, std::intptr_t value);

// Copies a zero-terminated text into a field of `capacity` bytes, always
// terminating it.
void CopyText(char* to, std::size_t capacity, const char* from);
