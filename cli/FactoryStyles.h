// The factory styles built into the tool: every style file the build
// generated, byte for byte (the table is generated from them at build time).
// They form the tool's library when no library is installed.
#pragma once

#include <cstddef>

namespace cli {

struct FactoryStyleFile {
    const char* folder;
    const char* name;
    const unsigned char* bytes;
    std::size_t size;  // bytes
};

extern const FactoryStyleFile kFactoryStyleFiles[];
extern const std::size_t kFactoryStyleFileCount;

}  // namespace cli
