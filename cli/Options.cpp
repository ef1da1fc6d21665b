#include "cli/Options.h"

#include "engine/VariationModes.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>

namespace cli {

const char kUsage[] =
    "usage: corvelle <command> [options]\n"
    "\n"
    "commands:\n"
    "  apply IN OUT         paint IN (PNG, JPEG or BMP) into OUT (PNG or BMP)\n"
    "  styles               list the styles of the library\n"
    "  render-all IN DIR    paint IN with every style into DIR, with a gallery page\n"
    "  about                show the version\n"
    "\n"
    "options:\n"
    "  --style FOLDER/NAME  the style to apply (default: Standard Styles/Default)\n"
    "  --params FILE        apply a raw 864-byte parameter block instead of a style\n"
    "  --library DIR        the folder that holds the plug-in folder\n"
    "                       (default: $XDG_DATA_HOME/corvelle or ~/.local/share/corvelle)\n"
    "  --selection X,Y,W,H  paint only this rectangle of the image\n"
    "  --seed N             random seed, 0 to 1000\n"
    "  --density N          stroke density, 0 to 99999\n"
    "  --size MIN[,MAX]     stroke size values, 0 to 99999\n"
    "  --opacity PERCENT    stroke opacity, 0 to 100\n"
    "  --mixing MODE        blend, over, under, sum or diff\n"
    "  --brush NAME|FILE    a built-in brush by name, or an 8-bit BMP brush file\n"
    "  --angle-mode MODE    how the angle varies: constant, random, radial, horizontal,\n"
    "                       vertical, hue, saturation, brightness or edges\n"
    "  --size-mode MODE     how the size varies (the same modes)\n"
    "  --opacity-mode MODE  how the opacity varies (the same modes)\n"
    "  --free-memory BYTES  make the plug-in see this much free memory\n"
    "  --quiet              no progress bar\n";

namespace {

bool ParseInteger(const std::string& text, long long low, long long high, long long& value)
{
    if (text.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    long long parsed = std::strtoll(text.c_str(), &end, 10);
    if (errno != 0 || *end != 0 || parsed < low || parsed > high)
        return false;
    value = parsed;
    return true;
}

bool ParseRange(const std::string& text, long long low, long long high, std::optional<std::int32_t>& target)
{
    long long value = 0;
    if (!ParseInteger(text, low, high, value))
        return false;
    target = static_cast<std::int32_t>(value);
    return true;
}

bool ParseSelection(const std::string& text, Selection& selection)
{
    long long values[4];
    std::size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        std::size_t comma = text.find(',', start);
        std::string part = text.substr(start, i < 3 ? comma - start : std::string::npos);
        if ((i < 3 && comma == std::string::npos) || !ParseInteger(part, 0, 30000, values[i]))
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
    auto found = names.find(text);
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

bool ParseSizes(const std::string& text, StyleOverrides& overrides)
{
    std::size_t comma = text.find(',');
    if (!ParseRange(text.substr(0, comma), 0, 99999, overrides.sizeMin))
        return false;
    if (comma == std::string::npos) {
        overrides.sizeMax = overrides.sizeMin;
        return true;
    }
    return ParseRange(text.substr(comma + 1), 0, 99999, overrides.sizeMax);
}

}  // namespace

ParseResult ParseOptions(int argc, char** argv)
{
    ParseResult result;
    Options& options = result.options;
    using Handler = std::function<bool(const std::string&)>;
    const std::map<std::string, Handler> valued = {
        {"--style", [&](const std::string& v) { options.style = v; return !v.empty(); }},
        {"--params", [&](const std::string& v) { options.paramsFile = v; return !v.empty(); }},
        {"--library", [&](const std::string& v) { options.library = v; return !v.empty(); }},
        {"--selection", [&](const std::string& v) {
             Selection selection{};
             if (!ParseSelection(v, selection))
                 return false;
             options.selection = selection;
             return true;
         }},
        {"--seed", [&](const std::string& v) { return ParseRange(v, 0, 1000, options.overrides.seed); }},
        {"--density", [&](const std::string& v) { return ParseRange(v, 0, 99999, options.overrides.density); }},
        {"--size", [&](const std::string& v) { return ParseSizes(v, options.overrides); }},
        {"--opacity", [&](const std::string& v) { return ParseRange(v, 0, 100, options.overrides.opacity); }},
        {"--mixing", [&](const std::string& v) { return ParseMixing(v, options.overrides.mixing); }},
        {"--brush", [&](const std::string& v) { options.overrides.brush = v; return !v.empty(); }},
        {"--angle-mode", [&](const std::string& v) { return ParseMode(v, options.overrides.angleMode); }},
        {"--size-mode", [&](const std::string& v) { return ParseMode(v, options.overrides.sizeMode); }},
        {"--opacity-mode", [&](const std::string& v) { return ParseMode(v, options.overrides.opacityMode); }},
        {"--free-memory", [&](const std::string& v) {
             long long bytes = 0;
             if (!ParseInteger(v, 1, 1LL << 50, bytes))
                 return false;
             options.freeMemory = static_cast<std::uint64_t>(bytes);
             return true;
         }},
    };
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (argument == "--quiet") {
            options.quiet = true;
            continue;
        }
        if (argument == "--help" || argument == "-h") {
            options.command = "help";
            continue;
        }
        auto handler = valued.find(argument);
        if (handler != valued.end()) {
            if (i + 1 >= argc) {
                result.error = argument + " needs a value";
                return result;
            }
            if (!handler->second(argv[++i])) {
                result.error = "invalid value for " + argument + ": " + argv[i];
                return result;
            }
            continue;
        }
        if (argument.size() > 1 && argument[0] == '-') {
            result.error = "unknown option " + argument;
            return result;
        }
        if (options.command.empty())
            options.command = argument;
        else
            options.arguments.push_back(argument);
    }
    if (options.command.empty()) {
        result.error = "no command given";
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace cli
