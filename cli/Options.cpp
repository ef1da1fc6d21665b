#include "cli/Options.h"

#include "engine/VariationModes.h"

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <map>

namespace cli {
namespace {

// The commands an option applies to.
enum CommandSet : unsigned {
    kApply = 1,
    kRenderAll = 2,
    kStyles = 4,
    kBrushes = 8,
    kAbout = 16,
    kPainting = kApply | kRenderAll,
    kEvery = kApply | kRenderAll | kStyles | kBrushes | kAbout,
};

const std::map<std::string, CommandSet> kCommands = {
    {"apply", kApply}, {"render-all", kRenderAll}, {"styles", kStyles}, {"brushes", kBrushes}, {"about", kAbout}};

bool ParseInteger(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    const long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

template <typename Number>
bool ParseRange(const std::string& text, long long low, long long high, std::optional<Number>& target)
{
    long long value = 0;
    if (!ParseInteger(text, low, high, value))
        return false;
    target = static_cast<Number>(value);
    return true;
}

bool ParseSelection(const std::string& text, std::optional<Selection>& selection)
{
    long long values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const std::size_t comma = text.find(',', start);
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

bool ParseMixing(const std::string& text, std::optional<std::int32_t>& mixing)
{
    static const std::map<std::string, int> names = {
        {"blend", 0}, {"over", 1}, {"under", 2}, {"sum", 3}, {"diff", 4}};
    const auto found = names.find(text);
    if (found == names.end())
        return false;
    mixing = found->second;
    return true;
}

bool ParseMode(const std::string& text, std::optional<std::int32_t>& mode)
{
    for (int index = 0; index < kVariationModeCount; ++index)
        if (text == kVariationModeNames[index]) {
            mode = index;
            return true;
        }
    return false;
}

bool ParseFormat(const std::string& text, std::optional<ImageFormat>& format)
{
    static const std::map<std::string, ImageFormat> names = {
        {"png", ImageFormat::Png},   {"jpeg", ImageFormat::Jpeg}, {"jpg", ImageFormat::Jpeg},
        {"tiff", ImageFormat::Tiff}, {"tif", ImageFormat::Tiff},  {"webp", ImageFormat::Webp},
        {"bmp", ImageFormat::Bmp}};
    const auto found = names.find(text);
    if (found == names.end())
        return false;
    format = found->second;
    return true;
}

bool ParseSizes(const std::string& text, StyleOverrides& overrides)
{
    const std::size_t comma = text.find(',');
    if (!ParseRange(text.substr(0, comma), 0, 99999, overrides.sizeMin))
        return false;
    if (comma == std::string::npos) {
        overrides.sizeMax = overrides.sizeMin;
        return true;
    }
    return ParseRange(text.substr(comma + 1), 0, 99999, overrides.sizeMax);
}

bool NotEmpty(const std::string& value, std::optional<std::string>& target)
{
    target = value;
    return !value.empty();
}

enum class Takes { Value, Nothing };

struct OptionSpec {
    CommandSet commands;
    Takes takes;
    std::function<bool(const std::string&)> parse;  // given the value, or an empty text for a switch
};

std::map<std::string, OptionSpec> OptionTable(Options& options)
{
    StyleOverrides& overrides = options.overrides;
    using Text = const std::string&;
    return {
        {"--style", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.style); }}},
        {"--params", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.paramsFile); }}},
        {"--save-params", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.saveParams); }}},
        {"--library", {CommandSet(kPainting | kStyles), Takes::Value, [&](Text v) { return NotEmpty(v, options.library); }}},
        {"--out-dir", {kApply, Takes::Value, [&](Text v) { return NotEmpty(v, options.outDir); }}},
        {"--format", {kApply, Takes::Value, [&](Text v) { return ParseFormat(v, options.format); }}},
        {"--quality", {kApply, Takes::Value, [&](Text v) { return ParseRange(v, 1, 100, options.quality); }}},
        {"--lossless", {kApply, Takes::Nothing, [&](Text) { options.lossless = true; return true; }}},
        {"--selection", {kPainting, Takes::Value, [&](Text v) { return ParseSelection(v, options.selection); }}},
        {"--seed", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 0, 1000, overrides.seed); }}},
        {"--density", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 0, 99999, overrides.density); }}},
        {"--size", {kPainting, Takes::Value, [&](Text v) { return ParseSizes(v, overrides); }}},
        {"--opacity", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 0, 100, overrides.opacity); }}},
        {"--mixing", {kPainting, Takes::Value, [&](Text v) { return ParseMixing(v, overrides.mixing); }}},
        {"--brush", {kPainting, Takes::Value, [&](Text v) { return NotEmpty(v, overrides.brush); }}},
        {"--angle-mode", {kPainting, Takes::Value, [&](Text v) { return ParseMode(v, overrides.angleMode); }}},
        {"--size-mode", {kPainting, Takes::Value, [&](Text v) { return ParseMode(v, overrides.sizeMode); }}},
        {"--opacity-mode", {kPainting, Takes::Value, [&](Text v) { return ParseMode(v, overrides.opacityMode); }}},
        {"--max-pixels", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 1, 1LL << 40, options.maxPixels); }}},
        {"--free-memory", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 1, 1LL << 50, options.freeMemory); }}},
        {"--threads", {kPainting, Takes::Value, [&](Text v) { return ParseRange(v, 1, 256, options.threads); }}},
        {"--strip", {kApply, Takes::Nothing, [&](Text) { options.strip = true; return true; }}},
        {"--quiet", {kEvery, Takes::Nothing, [&](Text) { options.quiet = true; return true; }}},
    };
}

}  // namespace

Status ParseOptions(int argc, char** argv, Options& options)
{
    const std::map<std::string, OptionSpec> table = OptionTable(options);
    std::vector<std::string> given;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--help" || argument == "-h") {
            options.help = true;
            return Status::Ok();
        }
        const auto option = table.find(argument);
        if (option != table.end()) {
            given.push_back(argument);
            if (option->second.takes == Takes::Nothing) {
                option->second.parse({});
                continue;
            }
            if (i + 1 >= argc)
                return Status::Misused(argument + " needs a value");
            if (!option->second.parse(argv[++i]))
                return Status::Misused("invalid value for " + argument + ": " + argv[i]);
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-')
            return Status::Misused("unknown option " + argument);
        if (options.command.empty())
            options.command = argument;
        else
            options.arguments.push_back(argument);
    }
    if (options.command.empty())
        return Status::Misused("no command given");
    if (options.command == "help") {
        options.help = true;
        return Status::Ok();
    }
    const auto command = kCommands.find(options.command);
    if (command == kCommands.end())
        return Status::Misused("unknown command " + options.command);
    for (const std::string& name : given)
        if ((table.at(name).commands & command->second) == 0)
            return Status::Misused(name + " does not apply to corvelle " + options.command);
    return Status::Ok();
}

}  // namespace cli
