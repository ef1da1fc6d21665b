#include "editor/VariationLabels.h"


namespace {

constexpr int kModeCount = 9;

// Each mode's label patterns; "%s" stands for the quantity.
struct LabelPatterns {
    const char* first;
    const char* second;
    const char* third;
};

constexpr LabelPatterns kPatterns[kModeCount] = {
    {"%s:", "", "%s Variation:"},
    {"%s is Between This Value...", "...And That Value:", "%s Variation:"},
    {"%s at Center Point...", ".. And at Edge:", "%s Variation:"},
    {"%s at Left...", ".. And at Right:", "%s Variation:"},
    {"%s at Top...", ".. And at Bottom:", "%s Variation:"},
    {"%s on Warmest Hue...", "...And on Coolest Hue:", "%s Variation:"},
    {"%s on Least Saturated...", "...And on Most Saturated:", "%s Variation:"},
    {"%s on Darkest...", "...And on Lightest:", "%s Variation:"},
    // Image Edges: value 1 on flat areas, value 2 on the strongest edges (for
    // the angle, the turn from the edge's direction).
    {"%s on Flat Areas...", "...And on Edges:", "%s Variation:"},
};

// `pattern` with every "%s" replaced by `quantity`, cut to the longest label.
std::string Filled(const char* pattern, const char* quantity)
{
    std::string text;
    for (const char* next = pattern; *next; ++next) {
        if (next[0] == '%' && next[1] == 's') {
            text += quantity ? quantity : "";
            ++next;
        } else {
            text += *next;
        }
    }
    if (text.size() > kMaxLabelLength)
        text.resize(kMaxLabelLength);
    return text;
}

}  // namespace

bool BuildVariationLabels(int mode, const char* quantity, VariationLabelTexts& labels)
{
    if (mode < 0 || mode >= kModeCount)
        return false;
    const LabelPatterns& patterns = kPatterns[mode];
    labels.first = Filled(patterns.first, quantity);
    labels.second = Filled(patterns.second, quantity);
    labels.third = Filled(patterns.third, quantity);
    return true;
}
