/*
 * Checks the three label texts that BuildVariationLabels makes from a variation mode and the name
 * of a quantity. Modes 0 to 8 fill all three; another mode returns false and leaves the texts
 * alone.
 */
#include "editor/VariationLabels.h"

#include <gtest/gtest.h>

namespace {

TEST(VariationLabels, NameTheQuantityAndWhatEachValueMeans)
{
    struct Case {
        int mode;
        const char* quantity;
        const char* first;
        const char* second;
    };
    // Mode 0 has a single value, so its second label is empty. Mode 8 appears twice to show that
    // the quantity changes the first label but not the second.
    const Case cases[] = {
        {0, "Angle", "Angle:", ""},
        {1, "Opacity", "Opacity is Between This Value...", "...And That Value:"},
        {2, "Angle", "Angle at Center Point...", ".. And at Edge:"},
        {3, "Size", "Size at Left...", ".. And at Right:"},
        {4, "Size", "Size at Top...", ".. And at Bottom:"},
        {5, "Angle", "Angle on Warmest Hue...", "...And on Coolest Hue:"},
        {6, "Opacity", "Opacity on Least Saturated...", "...And on Most Saturated:"},
        {7, "Size", "Size on Darkest...", "...And on Lightest:"},
        {8, "Angle", "Angle on Flat Areas...", "...And on Edges:"},
        {8, "Opacity", "Opacity on Flat Areas...", "...And on Edges:"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.mode);
        VariationLabelTexts labels;
        // Stops the test on failure, because the texts would not have been filled in for the
        // comparisons below.
        ASSERT_TRUE(BuildVariationLabels(test.mode, test.quantity, labels));
        EXPECT_EQ(labels.first, test.first);
        EXPECT_EQ(labels.second, test.second);
        EXPECT_EQ(labels.third, std::string(test.quantity) + " Variation:");
    }
}

TEST(VariationLabels, ModesOutsideTheMenuKeepTheLabels)
{
    // One object serves all the passes, so a stray write in any of them shows. -1 and 9 are the
    // nearest values outside the valid range.
    VariationLabelTexts labels{"a", "b", "c"};
    for (int mode : {-1, 9, 1000}) {
        SCOPED_TRACE(mode);
        EXPECT_FALSE(BuildVariationLabels(mode, "Angle", labels));
        EXPECT_EQ(labels.first, "a");
        EXPECT_EQ(labels.second, "b");
        EXPECT_EQ(labels.third, "c");
    }
}

}  // namespace
