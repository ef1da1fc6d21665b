// The tool's command line: a command, its file arguments and options.
#pragma once

#include "cli/ImageFile.h"
#include "cli/Status.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cli {

struct Selection {
    int left, top, width, height;
};

// Values that replace the style's own (or the parameter block's) for one
// painting.
struct StyleOverrides {
    std::optional<std::int32_t> seed;
    std::optional<std::int32_t> density;   // 0..99999
    std::optional<std::int32_t> sizeMin;   // size value 1, 0..99999
    std::optional<std::int32_t> sizeMax;   // size value 2
    std::optional<std::int32_t> opacity;   // opacity value 1, percent
    std::optional<std::int32_t> mixing;    // 0 Blend .. 4 Diff
    std::optional<std::string> brush;      // a built-in brush name or a BMP path
    // Style modes 0..8 (constant .. brightness, edges) of the variations.
    std::optional<std::int32_t> angleMode, sizeMode, opacityMode;
    bool Any() const
    {
        return seed || density || sizeMin || sizeMax || opacity || mixing || brush || angleMode || sizeMode
            || opacityMode;
    }
};

struct Options {
    std::string command;
    std::vector<std::string> arguments;  // the files, in order
    bool help = false;     // --help, -h or the command help: show the help only
    bool version = false;  // --version or -V: show the version line only
    std::optional<std::string> style;    // "Folder/Name"
    std::optional<std::string> paramsFile;
    std::optional<std::string> saveParams;
    std::optional<std::string> library;
    std::optional<std::string> outDir;
    std::optional<std::string> suffix;   // added to each output's stem in a batch
    std::optional<ImageFormat> format;
    std::optional<int> quality;
    bool lossless = false;  // WebP output without loss
    std::optional<std::uint64_t> maxPixels;
    std::optional<std::uint64_t> freeMemory;
    std::optional<std::int32_t> threads;  // painting threads, 1..256
    std::optional<Selection> selection;
    StyleOverrides overrides;
    bool quiet = false;
    bool strip = false;                   // leave the photos' EXIF, XMP and IPTC out
};

// Parses the command line: options as "--name value" or "--name=value"
// anywhere among the files; "--" ends the options, so that the arguments
// after it are files even when they start with "-" (a lone "-" is always a
// file: standard input or output). A misuse (an unknown command or option,
// a value out of range, an option the command does not take) is told in one
// line, with the names nearest to an unknown one.
Status ParseOptions(int argc, char** argv, Options& options);

// The names --format takes, for messages: "png, jpeg or bmp".
std::string FormatNames();

// The text of corvelle --help.
extern const char kHelpText[];

}  // namespace cli
