/*
 * Checks the defaults of the style record and the parameter block, then the conversion between
 * them. StyleToParams writes a style straight into a block, whereas ParamsToStyle hands its values
 * one by one to a sink, so the sink here can log the order and still fill a record. The closing
 * round trip holds only if each direction undoes the other's shifts and inversions.
 */
#include "engine/StyleConversion.h"

#include "engine/ParameterBlock.h"
#include "engine/StyleRecord.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

// Records the members ParamsToStyle sends, in order, and applies them.
class RecordingSink : public StyleFieldSink {
public:
    explicit RecordingSink(StyleRecord& style) : mDirect(style) {}
    void SetStyleField(int member, std::intptr_t value) override
    {
        mMembers.push_back(member);
        mDirect.SetStyleField(member, value);
    }
    std::vector<int> mMembers;

private:
    DirectStyleSink mDirect;
};

}  // namespace

TEST(StyleRecord, StartsFromTheDefaults)
{
    StyleRecord style;
    // Junk bytes make a field that InitStyle leaves unset show up instead of passing as a lucky
    // zero.
    std::memset(&style, 0x5A, sizeof(style));
    InitStyle(style, nullptr, "Ignored");
    EXPECT_STREQ(style.styleName, "") << "without a folder both texts stay empty";
    EXPECT_EQ(style.strokeCount, 7107);
    EXPECT_EQ(style.horizontalJitter, 50);
    EXPECT_EQ(style.verticalJitter, 50);
    EXPECT_EQ(style.randomSeed, 1);
    EXPECT_EQ(style.paintOnImage, 1);
    EXPECT_EQ(style.useImageColor, 1);
    // The OR is 0 only if all four fields are.
    for (const VariationSpec* quantity : {&style.opacity, &style.angle, &style.size})
        EXPECT_EQ(quantity->mode | quantity->value1 | quantity->value2 | quantity->variation, 0);
    EXPECT_EQ(style.currentBrush.id, -1);
    for (const BrushRef& slot : style.brushSlots)
        EXPECT_EQ(slot.id, -1);

    InitStyle(style, "Folder", "Name");
    EXPECT_STREQ(style.folderName, "Folder");
    EXPECT_STREQ(style.styleName, "Name");
}

TEST(StyleRecord, MembersOutsideTheTableReadMinusOneAndWriteNothing)
{
    StyleRecord style;
    InitStyle(style, "Folder", "Name");
    StyleRecord before;
    // The memcmp below also sees padding, so CopyStyle has to carry every byte for the comparison
    // to hold.
    CopyStyle(before, style);
    for (int member : {-1, 43, 1000}) {
        SCOPED_TRACE(member);
        EXPECT_EQ(GetStyleMember(style, member), -1);
        SetStyleMember(style, member, 12345);
        EXPECT_EQ(std::memcmp(&style, &before, sizeof(style)), 0);
    }
    EXPECT_EQ(GetStyleMember(style, kMemberStrokeCount), 7107);
    // A field's member number is its group's first number plus the field's offset.
    SetStyleMember(style, kMemberSizeMode + kFieldCenterY, 99);
    EXPECT_EQ(style.size.centerY, 99);
}

TEST(StyleRecord, OrdersByFolderFirstThenByName)
{
    StyleRecord a, b;
    InitStyle(a, "Alpha", "Zebra");
    InitStyle(b, "Beta", "Apple");
    EXPECT_TRUE(StyleNotAfter(a, b));
    EXPECT_FALSE(StyleNotAfter(b, a));
    EXPECT_FALSE(SameStyle(a, b));
    InitStyle(b, "Alpha", "Zebra");
    EXPECT_TRUE(StyleNotAfter(a, b)) << "equal styles are not after each other";
    EXPECT_TRUE(SameStyle(a, b));
    // 0xE9 is 233 unsigned, after 'Z' at 90; as a signed char it would be -23 and sort first.
    InitStyle(b, "Alpha", "\xE9");
    EXPECT_TRUE(StyleNotAfter(a, b)) << "bytes compare unsigned";
}

TEST(ParameterBlock, StartsFromTheDefaults)
{
    ParameterBlock block;
    std::memset(&block, 0x5A, sizeof(block));
    InitParams(block);
    EXPECT_EQ(block.version, 2);
    EXPECT_EQ(block.density, 4572);
    EXPECT_EQ(block.strokeCount, 14045);
    EXPECT_EQ(block.sizeValue1, 200);
    EXPECT_EQ(block.sizeValue2, 400);
    EXPECT_EQ(block.angleValue2, 180);
    EXPECT_EQ(block.angleVariation, 3);
    // The AND reaches 65535 only if each component has all sixteen low bits set.
    EXPECT_EQ(block.strokeColor[0] & block.strokeColor[1] & block.strokeColor[2], 65535);
    EXPECT_EQ(block.opacityCenterY, 8191);
    EXPECT_EQ(block.brushSlotIds[7], -1);
    EXPECT_EQ(block.padding862, 0);
}

TEST(StyleConversion, CarriesColoursAsRepeatedBytes)
{
    const std::int32_t packed = 0x000080FF;  // red 255, green 128, blue 0
    std::uint16_t components[3];
    PackedToBlockColor(packed, components);
    EXPECT_EQ(components[0], 65535);
    // 128 * 257 = 32896, or 0x8080, so either byte gives the 128 back.
    EXPECT_EQ(components[1], 32896);
    EXPECT_EQ(components[2], 0);
    EXPECT_EQ(BlockToPackedColor(components), packed);
}

TEST(StyleConversion, RoundTripsAStyleThroughTheBlockInTheListenersOrder)
{
    StyleRecord style;
    InitStyle(style, "Folder", "Name");
    style.layering = 1;
    style.paintMixing = 4;
    style.useImageColor = 0;
    style.paintOnImage = 0;
    style.strokeColor = 0x000080FF;
    style.backgroundColor = 0x00102030;
    style.size = {2, 100, 900, 30, 4000, 5000};
    style.angle = {7, -90, 180, 45, 1, 2};
    style.opacity = {5, 10, 90, 20, 3, 16383};
    style.currentBrush.id = 1004;
    std::strcpy(style.currentBrush.path, "Round");
    style.brushSlots[3].id = 1010;
    std::strcpy(style.brushSlots[3].path, "Slot brush");
    style.jitterFrames = 1;
    style.randomSeed = 77;

    ParameterBlock params;
    InitParams(params);
    StyleToParams(style, params, 640 * 480, StyleModified::Yes);
    // These choices count from 0 in the style and from 1 in the block: 1 becomes 2, 4 becomes 5
    // and 7 becomes 8.
    EXPECT_EQ(params.layering, 2);
    EXPECT_EQ(params.paintMixing, 5);
    EXPECT_EQ(params.angleMode, 8);
    // This flag and the next are the inverse of the style's useImageColor and paintOnImage, both 0
    // here.
    EXPECT_EQ(params.useStrokeColor, 1);
    EXPECT_EQ(params.paintOnBackground, 1);
    EXPECT_EQ(params.styleModified, 1);
    EXPECT_EQ(params.version, 2) << "the version is not the style's";
    EXPECT_STREQ(params.folderName, "Folder");

    StyleRecord back;
    // The folder and name are set up front, so the last check doesn't depend on the sink
    // delivering them.
    InitStyle(back, "Folder", "Name");
    RecordingSink sink(back);
    ParamsToStyle(params, sink);
    // In each of the runs 15 to 20, 21 to 26 and 27 to 32, the lowest number is sent after the
    // next three.
    const std::vector<int> order = {3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 12, 14, 16, 17, 18, 15, 19, 20, 28, 29,
                                    30, 27, 31, 32, 22, 23, 24, 21, 25, 26, 33, 34, 2,  35, 36, 37, 38, 39, 40, 41, 42};
    EXPECT_EQ(sink.mMembers, order);
    // Bytes after each text's terminator count too, so both records need the same InitStyle start.
    EXPECT_EQ(std::memcmp(&back, &style, sizeof(style)), 0) << "every member comes back as it was";
}
