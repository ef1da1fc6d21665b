// Names a user may have meant: for a name the tool does not know (a style, a
// variation mode, a mixing rule, a brush), the known names nearest to it, so
// that a message can ask "did you mean ...?". Names are compared without
// regard to case, by the number of single-letter edits (insert, delete,
// replace, swap two neighbours) between them.
#pragma once

#include <string>
#include <vector>

namespace cli {

// The text in lower case (ASCII letters only; other bytes as they are).
std::string LowerCase(const std::string& text);

// True when a and b differ at most in the case of their letters.
bool SameNameAnyCase(const std::string& a, const std::string& b);

// Up to three of `known` nearest to `given`, nearest first (ties in the order
// of `known`), among those within a few edits: two for a short name, a fifth
// of its length for a longer one.
std::vector<std::string> NearestNames(const std::string& given, const std::vector<std::string>& known);

// `"a"`, `"a" or "b"`, `"a", "b" or "c"`.
std::string QuotedChoices(const std::vector<std::string>& names);

// "did you mean ...?" with the nearest names, or an empty text when none is near.
std::string DidYouMean(const std::string& given, const std::vector<std::string>& known);

}  // namespace cli
