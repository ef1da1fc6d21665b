/*
 * Ranks known names by how few edits separate them from a mistyped one and words the result as a
 * question. DidYouMean calls NearestNames, which lowers both sides, measures each pair with
 * EditDistance and keeps the close ones; QuotedChoices then joins them. The functions share no
 * state, and an empty list or text means that nothing was close enough.
 */
#include "cli/NearestNames.h"

#include <algorithm>
#include <cctype>

namespace cli {
namespace {

constexpr std::size_t kMostSuggestions = 3;
constexpr std::size_t kFewestEditsAllowed = 2;
constexpr std::size_t kCharsPerEditAllowed = 5;

// The optimal string alignment distance: the edits that turn a into b, a
// swap of neighbours counting as one (the commonest slip in typing).
std::size_t EditDistance(const std::string& a, const std::string& b)
{
    const std::size_t columns = b.size() + 1;
    // Three rows of the distance table are enough, since a swap looks back two rows and the other
    // edits one.
    std::vector<std::size_t> rows(3 * columns);
    std::size_t* beforeLast = rows.data();
    std::size_t* last = beforeLast + columns;
    std::size_t* current = last + columns;
    // Row 0: building the first j letters of b from nothing takes j inserts.
    for (std::size_t j = 0; j < columns; ++j)
        last[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        current[0] = i;
        for (std::size_t j = 1; j < columns; ++j) {
            const std::size_t replace = last[j - 1] + (a[i - 1] == b[j - 1] ? 0 : 1);
            current[j] = std::min({last[j] + 1, current[j - 1] + 1, replace});
            // "teh" against "the" costs 1 here, where two replacements would cost 2. The i > 1
            // test also keeps beforeLast from being read before it holds a row.
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1])
                current[j] = std::min(current[j], beforeLast[j - 2] + 1);
        }
        // The contents move while the three pointers stay: last becomes beforeLast, current
        // becomes last, and the oldest row is left to be overwritten. The finished row is
        // therefore in last after the loop, also when a is empty.
        std::rotate(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(columns), rows.end());
    }
    return last[b.size()];
}

}  // namespace

std::string LowerCase(const std::string& text)
{
    std::string lower = text;
    // The unsigned char parameter matters: std::tolower is undefined for the negative values a
    // plain char can give for non-ASCII bytes.
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

bool SameNameAnyCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && LowerCase(a) == LowerCase(b);
}

std::vector<std::string> NearestNames(const std::string& given, const std::vector<std::string>& known)
{
    const std::string lower = LowerCase(given);
    // Up to 14 bytes allow 2 edits, 15 allow 3 and 20 allow 4.
    const std::size_t allowed = std::max(kFewestEditsAllowed, lower.size() / kCharsPerEditAllowed);
    std::vector<std::pair<std::size_t, std::size_t>> near;  // distance, index in known
    for (std::size_t index = 0; index < known.size(); ++index) {
        const std::size_t distance = EditDistance(lower, LowerCase(known[index]));
        if (distance <= allowed)
            near.emplace_back(distance, index);
    }
    // Pairs compare by distance and then by index, which puts ties in the order of known.
    std::stable_sort(near.begin(), near.end());
    std::vector<std::string> names;
    for (std::size_t i = 0; i < near.size() && names.size() < kMostSuggestions; ++i)
        names.push_back(known[near[i].second]);
    return names;
}

std::string QuotedChoices(const std::vector<std::string>& names)
{
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0)
            text += i + 1 == names.size() ? " or " : ", ";
        text += "\"" + names[i] + "\"";
    }
    return text;
}

std::string DidYouMean(const std::string& given, const std::vector<std::string>& known)
{
    const std::vector<std::string> near = NearestNames(given, known);
    return near.empty() ? std::string() : "did you mean " + QuotedChoices(near) + "?";
}

}  // namespace cli
