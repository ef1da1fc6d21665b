// The brush table, BrushRef resolution and the names the brush dialog shows.
#include "bitmaps/brush/BuiltInBrushes.h"
#include "tests/unit/resources/ExpectedBrushes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

TEST(BuiltInBrushes, TableHoldsTheFortyFiveBrushesInStoredOrder)
{
    // The count is asserted before the loop because both arrays are indexed by the same i. A
    // shorter expected list would otherwise be read past its end.
    ASSERT_EQ(std::size(kExpectedBrushes), static_cast<std::size_t>(kBuiltInBrushCount));
    for (int i = 0; i < kBuiltInBrushCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(kBuiltInBrushes[i].id, kExpectedBrushes[i].id);
        EXPECT_STREQ(kBuiltInBrushes[i].name, kExpectedBrushes[i].name);
    }
}

TEST(BuiltInBrushes, NameLooksTheIdUp)
{
    // This walks the expected list rather than the table, so the lookup goes by id value and not
    // by position.
    for (const ExpectedBrush& brush : kExpectedBrushes) {
        SCOPED_TRACE(brush.id);
        EXPECT_STREQ(BuiltInBrushName(brush.id), brush.name);
    }
    // 99 and 108 sit just outside the run 100 to 107 used by the default set. Ids without an entry
    // must give null, not the name of a neighbour.
    for (std::int32_t id : {108, 99, 279, 317, 0, -1}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(BuiltInBrushName(id), nullptr);
    }
    EXPECT_STREQ(BuiltInBrushName(316), "Whirl");
}

// Fills the whole path array, so no terminator is left anywhere in it. Code that treats path as a
// C string would run off its end; the tests use this to check that reading stops at the array
// size.
BrushRef Unterminated(char fill)
{
    BrushRef ref{};
    ref.id = kNoBrushId;
    std::memset(ref.path, fill, sizeof(ref.path));
    return ref;
}

TEST(BuiltInBrushes, DisplayNameIsTheTableNameOrTheFileNameWithoutExtension)
{
    struct Case {
        BrushRef ref;
        std::string name;
    };
    // The extension starts at the last dot of the last path component. "My.Brush.bmp" therefore
    // loses just ".bmp", and the dot in the folder "with.dot" does not shorten "Plain". An id
    // without a table entry, such as 108, gives an empty name.
    const Case cases[] = {
        {BuiltInBrushRef(316), "Whirl"},
        {BuiltInBrushRef(283), "QRT Brush"},
        {BuiltInBrushRef(108), ""},
        {FileBrushRef("C:\\Brushes\\My.Brush.bmp"), "My.Brush"},
        {FileBrushRef("Soft"), "Soft"},
        {FileBrushRef("C:\\with.dot\\Plain"), "Plain"},
        {FileBrushRef("C:\\Brushes\\"), ""},
        {FileBrushRef(".bmp"), ""},
        {Unterminated('a'), std::string(kPathChars, 'a')},
    };
    for (const Case& c : cases) {
        // The length is passed explicitly because the last case has no terminator for std::string
        // to stop at.
        SCOPED_TRACE(c.ref.path[0] ? std::string(c.ref.path, BrushPathLength(c.ref)) : std::to_string(c.ref.id));
        EXPECT_EQ(BrushDisplayName(c.ref), c.name);
    }
}

TEST(BuiltInBrushes, RefResolvesByIdThenPath)
{
    BrushRef builtInWithPath = FileBrushRef("C:\\ignored.bmp");
    // The id is set after FileBrushRef has filled the path, which leaves a ref carrying both. The
    // id must win.
    builtInWithPath.id = 105;
    struct Case {
        BrushRef ref;
        BrushRefKind kind;
    };
    const Case cases[] = {
        {BuiltInBrushRef(100), BrushRefKind::BuiltIn},
        {BuiltInBrushRef(5000), BrushRefKind::BuiltIn},
        {builtInWithPath, BrushRefKind::BuiltIn},
        {FileBrushRef("C:\\Brushes\\Soft.bmp"), BrushRefKind::File},
        {FileBrushRef(""), BrushRefKind::Empty},
        {Unterminated('x'), BrushRefKind::File},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ref.id);
        EXPECT_EQ(ResolveBrushRef(c.ref), c.kind);
    }
}

TEST(BuiltInBrushes, SameBrushComparesIdsAndPathsExactly)
{
    BrushRef soft = FileBrushRef("C:\\Brushes\\Soft.bmp");
    BrushRef garbageAfterPath = soft;
    // The path takes 19 characters and its terminator is byte 19, so bytes 20 to 49 are filled.
    // Comparison has to stop at the terminator instead of comparing the whole array.
    std::memset(garbageAfterPath.path + 20, 'z', 30);
    struct Case {
        BrushRef a, b;
        bool same;
    };
    // Paths that differ just in letter case count as different brushes.
    const Case cases[] = {
        {BuiltInBrushRef(102), BuiltInBrushRef(102), true},
        {BuiltInBrushRef(102), BuiltInBrushRef(103), false},
        {soft, FileBrushRef("C:\\Brushes\\Soft.bmp"), true},
        {soft, FileBrushRef("C:\\brushes\\soft.bmp"), false},
        {soft, garbageAfterPath, true},
        {soft, BuiltInBrushRef(100), false},
        {Unterminated('q'), Unterminated('q'), true},
    };
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SameBrush(cases[i].a, cases[i].b), cases[i].same);
        // The swapped call checks that the result does not depend on argument order.
        EXPECT_EQ(SameBrush(cases[i].b, cases[i].a), cases[i].same);
    }
}

TEST(BuiltInBrushes, DefaultSetHoldsBrushesOneHundredToOneHundredSeven)
{
    for (int slot = 0; slot < kBrushSlotCount; ++slot) {
        SCOPED_TRACE(slot);
        BrushRef ref = DefaultBrushRef(slot);
        EXPECT_EQ(ref.id, 100 + slot);
        // Default refs carry an id and no path, so they resolve through the table.
        EXPECT_EQ(BrushPathLength(ref), 0u);
        EXPECT_NE(BuiltInBrushName(ref.id), nullptr);
    }
}

}  // namespace
