/*
 * Maps a member index to a field of a style, so callers can read and write numbers, texts and
 * brushes through one integer-sized value. Three lookups, one for each kind, give null for an
 * index that is not theirs; the getter and the setter try them in turn, so an index may belong to
 * one lookup only. Texts pass through a bounded copy that also serves the default fill and the
 * whole-style copy.
 */
#include "engine/StyleRecord.h"

#include <cstring>

namespace {

constexpr std::int32_t kDefaultStrokeCount = 7107;
constexpr std::int32_t kDefaultJitter = 50;

// Stops at the first terminator or at the capacity, so a text without a terminator is not read
// past its field. "ab" against "abc" differs at the third byte, 0 against 'c', and gives -1.
int CompareBytes(const char* a, const char* b, std::size_t capacity)
{
    for (std::size_t i = 0; i < capacity; ++i) {
        auto ca = static_cast<unsigned char>(a[i]);
        auto cb = static_cast<unsigned char>(b[i]);
        if (ca != cb)
            return ca < cb ? -1 : 1;
        if (ca == 0)
            return 0;
    }
    return 0;
}

// The 32-bit number at member index `member`, or null for texts, brushes and
// indices outside the table.
std::int32_t* NumberMember(StyleRecord& style, int member)
{
    switch (member) {
    case kMemberStrokeCount: return &style.strokeCount;
    case kMemberHorizontalJitter: return &style.horizontalJitter;
    case kMemberVerticalJitter: return &style.verticalJitter;
    case kMemberLayering: return &style.layering;
    case kMemberPaintMixing: return &style.paintMixing;
    case kMemberHueVariation: return &style.hueVariation;
    case kMemberSaturationVariation: return &style.saturationVariation;
    case kMemberBrightnessVariation: return &style.brightnessVariation;
    case kMemberUseImageColor: return &style.useImageColor;
    case kMemberStrokeColor: return &style.strokeColor;
    case kMemberPaintOnImage: return &style.paintOnImage;
    case kMemberBackgroundColor: return &style.backgroundColor;
    case kMemberRandomSeed: return &style.randomSeed;
    case kMemberJitterFrames: return &style.jitterFrames;
    default: break;
    }
    VariationSpec* quantity = nullptr;
    int first = 0;
    // Each variation block takes six consecutive indices in the order of the fields array below.
    // Member 23 falls in the opacity block that starts at 21, so offset 2 picks value2. The
    // indices run angle, opacity, size, while the record stores opacity first, so an index cannot
    // be turned into a memory offset.
    if (member >= kMemberAngleMode && member < kMemberOpacityMode) {
        quantity = &style.angle;
        first = kMemberAngleMode;
    } else if (member >= kMemberOpacityMode && member < kMemberSizeMode) {
        quantity = &style.opacity;
        first = kMemberOpacityMode;
    } else if (member >= kMemberSizeMode && member < kMemberRandomSeed) {
        quantity = &style.size;
        first = kMemberSizeMode;
    }
    if (!quantity)
        return nullptr;
    std::int32_t* fields[] = {&quantity->mode, &quantity->value1, &quantity->value2,
                              &quantity->variation, &quantity->centerX, &quantity->centerY};
    return fields[member - first];
}

BrushRef* BrushMember(StyleRecord& style, int member)
{
    if (member == kMemberCurrentBrush)
        return &style.currentBrush;
    if (member >= kMemberFirstBrushSlot && member <= kMemberLast)
        return &style.brushSlots[member - kMemberFirstBrushSlot];
    return nullptr;
}

char* TextMember(StyleRecord& style, int member)
{
    if (member == kMemberStyleName)
        return style.styleName;
    if (member == kMemberFolderName)
        return style.folderName;
    return nullptr;
}

}  // namespace

// Cuts a long text to capacity - 1 bytes: "abcdef" into 4 bytes becomes "abc" and the terminator.
// A null source gives an empty text, and memmove lets source and target overlap.
void CopyText(char* to, std::size_t capacity, const char* from)
{
    if (capacity == 0)
        return;
    std::size_t length = 0;
    if (from)
        while (length + 1 < capacity && from[length] != 0)
            ++length;
    if (length)
        std::memmove(to, from, length);
    to[length] = 0;
}

void InitStyle(StyleRecord& style, const char* folder, const char* name)
{
    std::memset(&style, 0, sizeof(style));
    // Without a folder both texts stay empty, even when a name is passed.
    if (folder) {
        CopyText(style.folderName, sizeof(style.folderName), folder);
        CopyText(style.styleName, sizeof(style.styleName), name);
    }
    // The zero fill leaves id 0, which does not mean "no brush", so -1 has to be set here and in
    // each slot.
    style.currentBrush.id = -1;
    style.paintOnImage = 1;
    style.useImageColor = 1;
    style.strokeCount = kDefaultStrokeCount;
    style.horizontalJitter = kDefaultJitter;
    style.verticalJitter = kDefaultJitter;
    style.randomSeed = 1;
    for (BrushRef& slot : style.brushSlots)
        slot.id = -1;
}

void CopyStyle(StyleRecord& to, const StyleRecord& from)
{
    if (&to == &from)
        return;
    // This takes menuItem along too. The two texts are then copied again so that both end in a
    // terminator within their fields.
    std::memcpy(&to, &from, sizeof(to));
    CopyText(to.folderName, sizeof(to.folderName), from.folderName);
    CopyText(to.styleName, sizeof(to.styleName), from.styleName);
}

// Equal styles give true in both directions, so this is not the strict ordering that std::sort
// requires.
bool StyleNotAfter(const StyleRecord& a, const StyleRecord& b)
{
    int folders = CompareBytes(a.folderName, b.folderName, kPathChars);
    if (folders != 0)
        return folders < 0;
    return CompareBytes(a.styleName, b.styleName, kPathChars) <= 0;
}

bool SameStyle(const StyleRecord& a, const StyleRecord& b)
{
    return CompareBytes(a.folderName, b.folderName, kPathChars) == 0
        && CompareBytes(a.styleName, b.styleName, kPathChars) == 0;
}

std::intptr_t GetStyleMember(const StyleRecord& style, int member)
{
    // The cast only lets both accessors share the lookups; nothing is written here. Text and brush
    // results point into the style itself and are valid only while it lives.
    auto& editable = const_cast<StyleRecord&>(style);
    if (std::int32_t* number = NumberMember(editable, member))
        return *number;
    if (char* text = TextMember(editable, member))
        return reinterpret_cast<std::intptr_t>(text);
    if (BrushRef* brush = BrushMember(editable, member))
        return reinterpret_cast<std::intptr_t>(brush);
    return -1;
}

void SetStyleMember(StyleRecord& style, int member, std::intptr_t value)
{
    if (std::int32_t* number = NumberMember(style, member)) {
        *number = static_cast<std::int32_t>(value);
    } else if (char* text = TextMember(style, member)) {
        CopyText(text, kPathChars, reinterpret_cast<const char*>(value));
    } else if (BrushRef* brush = BrushMember(style, member)) {
        const auto* from = reinterpret_cast<const BrushRef*>(value);
        // A null brush leaves the field unchanged, whereas a null text empties its field.
        if (!from || from == brush)
            return;
        brush->id = from->id;
        CopyText(brush->path, sizeof(brush->path), from->path);
    }
}
