/*
 * Turns the command line into an Options value or a misuse message. OptionTable describes each
 * option by the commands it suits, whether it takes a value, and a function that checks the value
 * and stores it; ParseOptions walks the arguments, looks each option up there and runs that
 * function. Whether an option suits the command is decided only after the walk, once the command
 * is known. The name helpers serve options whose values are words, and build the hints shown when
 * such a word is not recognised.
 */
#include "cli/Options.h"

#include "cli/NearestNames.h"
#include "engine/StyleRecord.h"
#include "engine/VariationModes.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace cli {
namespace {

// The commands an option applies to.
enum CommandSet : unsigned {
    // One bit per command, so that sets combine with | and membership is tested with &.
    kApply = 1,
    kRenderAll = 2,
    kStyles = 4,
    kBrushes = 8,
    kAbout = 16,
    kPainting = kApply | kRenderAll,
    kEvery = kApply | kRenderAll | kStyles | kBrushes | kAbout,
};

// "help" is not listed here because ParseOptions answers it before the lookup; the suggestions for
// an unknown command add it by hand.
const std::map<std::string, CommandSet> kCommands = {
    {"apply", kApply}, {"render-all", kRenderAll}, {"styles", kStyles}, {"brushes", kBrushes}, {"about", kAbout}};

// Accepts decimal text only when all of it is a number from low to high; value is left alone on
// failure.
bool ParseInteger(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty())
        return false;
    // strtoll reports overflow only through errno and never clears it, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    // *end is not zero when something follows the digits ("12x") and also when there are no digits
    // at all ("abc"), since end then points at the start of the text.
    if (errno != 0 || *end != 0 || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

// Leaves target untouched on failure. Number has to be able to hold everything from low to high,
// as the cast checks nothing: a new option with a wider range may need a wider field.
template <typename Number>
bool ParseRange(const std::string& text, long long low, long long high, std::optional<Number>& target)
{
    long long value = 0;
    if (!ParseInteger(text, low, high, value))
        return false;
    target = static_cast<Number>(value);
    return true;
}

// Takes exactly four numbers from 0 to 30000 separated by commas, and sets the selection only when
// all four are good.
bool ParseSelection(const std::string& text, std::optional<Selection>& selection)
{
    long long values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
        // The first three numbers must have a comma after them and the fourth must not. "1,2,3"
        // fails at the third, "1,2,3,4,5" at the fourth.
        if ((i < 3) == (comma == std::string::npos))
            return false;
        const std::string part = text.substr(start, i < 3 ? comma - start : std::string::npos);
        if (!ParseInteger(part, 0, 30000, values[i]))
            return false;
        start = comma + 1;
    }
    selection = Selection{static_cast<int>(values[0]), static_cast<int>(values[1]), static_cast<int>(values[2]),
                          static_cast<int>(values[3])};
    return true;
}

// " (text)", or nothing for an empty text: a hint after a misuse, which the
// report ends with "; corvelle --help shows how".
std::string Parenthesised(const std::string& text)
{
    return text.empty() ? text : " (" + text + ")";
}

// A name the user types for a number. Several names may give one number;
// the first of them is the canonical one, which messages use.
struct NamedValue {
    const char* name;
    std::int32_t value;
};

// The values need not be unique, but the order counts: the first name listed for a value is its
// canonical one.
const std::vector<NamedValue> kMixingNames = {{"blend", 0}, {"over", 1}, {"under", 2}, {"sum", 3}, {"diff", 4}};

// The modes by their short names; "lightness" is the brightness mode as the
// editor calls it ("Image Lightness").
const std::vector<NamedValue>& ModeNames()
{
    static const std::vector<NamedValue> names = [] {
        std::vector<NamedValue> list;
        for (int index = 0; index < kVariationModeCount; ++index)
            list.push_back({kVariationModeNames[index], index});
        // Added after the modes' own names, so that FindValue still meets the brightness mode's
        // own name first and "lightness" stays an alias.
        list.push_back({"lightness", kModeBrightness});
        return list;
    }();
    return names;
}

// Names match whatever their case.
const NamedValue* FindName(const std::vector<NamedValue>& names, const std::string& text)
{
    for (const NamedValue& entry : names)
        if (SameNameAnyCase(entry.name, text))
            return &entry;
    return nullptr;
}

// The entry that gives `value` its canonical name.
const NamedValue* FindValue(const std::vector<NamedValue>& names, std::int32_t value)
{
    for (const NamedValue& entry : names)
        if (entry.value == value)
            return &entry;
    return nullptr;
}

// Leaves target as it was when the name is unknown.
bool ParseName(const std::vector<NamedValue>& names, const std::string& text, std::optional<std::int32_t>& target)
{
    const NamedValue* found = FindName(names, text);
    if (found)
        target = found->value;
    return found != nullptr;
}

std::vector<std::string> CanonicalNames(const std::vector<NamedValue>& names)
{
    std::vector<std::string> canonical;
    // The test compares addresses: an entry is canonical when FindValue returns that very element.
    // The loop must keep its reference, because a copy would never match.
    for (const NamedValue& entry : names)
        if (&entry == FindValue(names, entry.value))
            canonical.push_back(entry.name);
    return canonical;
}

// " (did you mean ...?)" with the canonical names of those nearest to
// `text`, else " (<what> is ...)" with every canonical name.
std::string NameHint(const std::vector<NamedValue>& names, const std::string& what, const std::string& text)
{
    // Aliases are searched too, so a slip in "lightness" is recognised even though the hint then
    // gives the canonical name.
    std::vector<std::string> known;
    for (const NamedValue& entry : names)
        known.push_back(entry.name);
    std::vector<std::string> near;
    for (const std::string& name : NearestNames(text, known)) {
        // Neither lookup can return null, since each name comes out of this same list.
        const std::string canonical = FindValue(names, FindName(names, name)->value)->name;
        // Two near names can share one value and so one canonical name, which should be offered
        // once.
        if (std::find(near.begin(), near.end(), canonical) == near.end())
            near.push_back(canonical);
    }
    if (!near.empty())
        return Parenthesised("did you mean " + QuotedChoices(near) + "?");
    return " (" + what + " is " + QuotedChoices(CanonicalNames(names)) + ")";
}

// The output formats by the names --format takes, canonical names first.
const std::vector<std::pair<std::string, ImageFormat>> kFormatNames = {
    {"png", ImageFormat::Png},
    {"jpeg", ImageFormat::Jpeg},
    {"jpg", ImageFormat::Jpeg},
    {"tiff", ImageFormat::Tiff},
    {"tif", ImageFormat::Tiff},
    {"webp", ImageFormat::Webp},
    {"bmp", ImageFormat::Bmp},
};

// Aliases end up as the same format: "JPG" and "jpeg" both give ImageFormat::Jpeg.
bool ParseFormat(const std::string& text, std::optional<ImageFormat>& format)
{
    for (const auto& [name, value] : kFormatNames)
        if (SameNameAnyCase(name, text)) {
            format = value;
            return true;
        }
    return false;
}

// "10" sets both ends to 10, and "10,40" sets 10 and 40. A trailing comma, as in "10,", leaves an
// empty second part, which is refused.
bool ParseSizes(const std::string& text, StyleOverrides& overrides)
{
    const std::size_t comma = text.find(',');
    // Without a comma, comma is npos and substr takes the whole text.
    if (!ParseRange(text.substr(0, comma), 0, 99999, overrides.sizeMin))
        return false;
    if (comma == std::string::npos) {
        overrides.sizeMax = overrides.sizeMin;
        return true;
    }
    return ParseRange(text.substr(comma + 1), 0, 99999, overrides.sizeMax);
}

// Stores the value even when it is empty; the false result then makes ParseOptions stop with a
// misuse.
bool NotEmpty(const std::string& value, std::optional<std::string>& target)
{
    target = value;
    return !value.empty();
}

enum class Takes { Value, Nothing };

// One row of the option table. ParseOptions relies on takes to decide whether the next argument
// belongs to the option, and on parse to return false for a value it refuses.
struct OptionSpec {
    CommandSet commands;
    Takes takes;
    std::function<bool(const std::string&)> parse;  // given the value, or an empty text for a switch
    // What follows "invalid value for --name: VALUE" (the names nearest to
    // it); none for options whose values are numbers.
    std::function<std::string(const std::string&)> hint = {};
};

// The functions in the table write straight into options, so the table must not be used once that
// object is gone. Parsing a value is therefore also storing it, and an option given twice keeps
// its last value. A new option needs a row here, and a hint if its value is one of a set of names.
std::map<std::string, OptionSpec> OptionTable(Options& options)
{
    StyleOverrides& overrides = options.overrides;
    using Text = const std::string&;
    const auto modeHint = [](Text v) { return NameHint(ModeNames(), "a mode", v); };
    return {
        {"--style", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.style); }}},
        {"--params", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.paramsFile); }}},
        {"--save-params", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.saveParams); }}},
        {"--library", {CommandSet(kPainting | kStyles), Takes::Value, [&](Text v) { return NotEmpty(v, options.library); }}},
        {"--out-dir", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.outDir); }}},
        {"--suffix", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.suffix); }}},
        {"--format", {kApply, Takes::Value, [&](Text v) { return ParseFormat(v, options.format); },
                      [](Text) { return " (a format is " + FormatNames() + ")"; }}},
        {"--quality", {kApply, Takes::Value, [&](Text v) { return ParseRange(v, 1, 100, options.quality); }}},
        {"--lossless", {kApply, Takes::Nothing, [&](Text) { options.lossless = true; return true; }}},
        {"--selection", {kPainting, Takes::Value, [&](Text v) { return ParseSelection(v, options.selection); }}},
        {"--seed", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 0, 1000, overrides.seed); }}},
        {"--density", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 0, 99999, overrides.density); }}},
        {"--size", {kPainting, Takes::Value, [&](Text v) { return ParseSizes(v, overrides); }}},
        {"--opacity", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 0, 100, overrides.opacity); }}},
        {"--mixing", {kPainting, Takes::Value, [&](Text v) { return ParseName(kMixingNames, v, overrides.mixing); },
                      [](Text v) { return NameHint(kMixingNames, "a mixing rule", v); }}},
        {"--brush", {kPainting, Takes::Value, [&](Text v) { return NotEmpty(v, overrides.brush); }}},
        {"--angle-mode", {kPainting, Takes::Value, [&](Text v) { return ParseName(ModeNames(), v, overrides.angleMode); }, modeHint}},
        {"--size-mode", {kPainting, Takes::Value, [&](Text v) { return ParseName(ModeNames(), v, overrides.sizeMode); }, modeHint}},
        {"--opacity-mode", {kPainting, Takes::Value, [&](Text v) { return ParseName(ModeNames(), v, overrides.opacityMode); }, modeHint}},
        {"--max-pixels", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 1, 1LL << 40, options.maxPixels); }}},
        {"--free-memory", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 1, 1LL << 50, options.freeMemory); }}},
        {"--threads", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 1, 256, options.threads); }}},
        {"--strip", {kApply, Takes::Nothing, [&](Text) { options.strip = true; return true; }}},
        {"--quiet", {kEvery, Takes::Nothing, [&](Text) { options.quiet = true; return true; }}},
    };
}

// Options that end the parsing: the tool shows its help or its version and
// does nothing else.
bool ParseInformation(const std::string& name, Options& options)
{
    if (name == "--help" || name == "-h")
        options.help = true;
    else if (name == "--version" || name == "-V")
        options.version = true;
    // Looks at the flags rather than at the name, so it relies on both being false when parsing
    // starts.
    return options.help || options.version;
}

bool IsOption(const std::string& argument)
{
    // A lone "-" is not an option and is kept as an ordinary argument.
    return argument.size() > 1 && argument[0] == '-';
}

// An option as --name or --name=value; -x options take no attached value.
struct GivenOption {
    std::string name;
    // An empty text and no value differ: "--seed=" attaches an empty value, which is then refused,
    // while "--seed" takes the next argument.
    std::optional<std::string> attached;
};

GivenOption SplitOption(const std::string& argument)
{
    const std::size_t equals = argument.find('=');
    // A short option is returned whole, so "-h=1" is looked up under that full name and found
    // unknown. For long ones the first "=" splits, and the value may hold more of them:
    // "--style=a=b" gives "a=b".
    if (argument.compare(0, 2, "--") != 0 || equals == std::string::npos)
        return {argument, std::nullopt};
    return {argument.substr(0, equals), argument.substr(equals + 1)};
}

std::string UnknownOption(const std::string& name, const std::map<std::string, OptionSpec>& table)
{
    // These two are handled outside the table, so they are added by hand to be suggested as well.
    std::vector<std::string> known = {"--help", "--version"};
    for (const auto& entry : table)
        known.push_back(entry.first);
    return "unknown option " + name + Parenthesised(DidYouMean(name, known));
}

}  // namespace

// Lists each format once, by the first name kFormatNames has for it: "png, jpeg, tiff, webp or
// bmp". The hint of --format uses it, so a format added to that table shows up in the message by
// itself.
std::string FormatNames()
{
    std::vector<std::string> names;
    std::vector<ImageFormat> named;
    for (const auto& [name, format] : kFormatNames)
        if (std::find(named.begin(), named.end(), format) == named.end()) {
            named.push_back(format);
            names.push_back(name);
        }
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i)
        text += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + names[i];
    return text;
}

// Stops at the first misuse, by which time options may be partly filled; its contents count only
// when the result is Ok. Help and version requests also return Ok, perhaps without a command, so
// the caller has to test those flags before it runs anything.
Status ParseOptions(int argc, char** argv, Options& options)
{
    const std::map<std::string, OptionSpec> table = OptionTable(options);
    // The options met so far, kept for the check at the end: they may stand before the command, as
    // in "--seed 5 apply a.png".
    std::vector<std::string> given;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (optionsEnded || !IsOption(argument)) {
            // The first argument that is no option names the command, even after "--"; the later
            // ones are its files.
            if (options.command.empty())
                options.command = argument;
            else
                options.arguments.push_back(argument);
            continue;
        }
        // After "--" every argument is a file, even one that starts with "-".
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        const GivenOption option = SplitOption(argument);
        // Returns at once, so whatever follows is not examined and no command is required.
        if (ParseInformation(option.name, options))
            return option.attached ? Status::Misused(option.name + " takes no value") : Status::Ok();
        const auto spec = table.find(option.name);
        if (spec == table.end())
            return Status::Misused(UnknownOption(option.name, table));
        given.push_back(option.name);
        if (spec->second.takes == Takes::Nothing) {
            if (option.attached)
                return Status::Misused(option.name + " takes no value");
            spec->second.parse({});
            continue;
        }
        if (!option.attached && i + 1 >= argc)
            return Status::Misused(option.name + " needs a value");
        // The next argument is taken whatever it looks like, so "--seed -5" reads -5 as the value
        // and refuses it for its range rather than as an unknown option. The ++i keeps the loop
        // from seeing it again.
        const std::string value = option.attached ? *option.attached : argv[++i];
        if (!spec->second.parse(value))
            return Status::Misused("invalid value for " + option.name + ": " + value
                                   + (spec->second.hint ? spec->second.hint(value) : std::string()));
    }
    if (options.command.empty())
        return Status::Misused("no command given");
    if (options.command == "help") {
        options.help = true;
        return Status::Ok();
    }
    const auto command = kCommands.find(options.command);
    if (command == kCommands.end())
    {
        std::vector<std::string> known = {"help"};
        for (const auto& entry : kCommands)
            known.push_back(entry.first);
        return Status::Misused("unknown command " + options.command + Parenthesised(DidYouMean(options.command, known)));
    }
    // For example, --format carries only the apply bit (1), so with render-all (2) the result is 0
    // and the option is refused. at() cannot throw, because only names found in the table were
    // added to given.
    for (const std::string& name : given)
        if ((table.at(name).commands & command->second) == 0)
            return Status::Misused(name + " does not apply to corvelle " + options.command);
    return Status::Ok();
}

}  // namespace cli
