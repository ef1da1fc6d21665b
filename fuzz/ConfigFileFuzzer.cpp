// Feeds arbitrary bytes to the configuration reader as "Corvelle.cfg" and
// checks what it makes of them against the file's rules: each complete
// 16-byte record fills its window's slot (four -1 empty it), the first
// incomplete record and all after it leave their slots as they were. What
// was read is then written and must read back the same. The plug-in folder
// lies in a data directory of a length the input picks, so that paths at
// and beyond the 259-character limit are tried too.
//
// Layout of an input: byte 0 picks the data directory (mod 3: short, a
// configuration path of exactly 259 characters, one of 260), byte 1 which
// slots hold a geometry before reading (bits 0-5); the rest is the file.
#include "fuzz/FuzzDirectory.h"
#include "fuzz/FuzzInput.h"
#include "platform/Platform.h"
#include "styles/ConfigFile.h"
#include "styles/PluginPaths.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

constexpr std::int32_t kAbsent = -1;

// Three data directories: a short one, and two whose configuration paths
// are 259 and 260 characters long.
const std::array<std::string, 3>& DataDirectories()
{
    static const std::array<std::string, 3> directories = [] {
        const std::string& base = FuzzDirectory("config");
        const std::string tail = "/Quillon Folder/Corvelle/Corvelle.cfg";
        std::array<std::string, 3> result{base + "/short", "", ""};
        for (std::size_t i = 1; i < result.size(); ++i) {
            const std::size_t wanted = kMaxPathChars - 1 + i;  // 259, 260
            std::string directory = base + "/";
            // Components of at most 200 characters, as file systems allow.
            while (directory.size() + tail.size() < wanted) {
                const std::size_t room = wanted - tail.size() - directory.size();
                directory += std::string(room > 200 ? 200 : room, 'a' + static_cast<char>(i));
                if (directory.size() + tail.size() < wanted)
                    directory += "/";
            }
            result[i] = directory;
        }
        for (const std::string& directory : result) {
            std::error_code ignored;
            std::filesystem::create_directories(directory + "/Quillon Folder/Corvelle", ignored);
        }
        return result;
    }();
    return directories;
}

WindowGeometry Prefilled(int slot)
{
    return WindowGeometry{slot, slot * 2, 100 + slot, 200 + slot};
}

bool Same(const WindowGeometries& a, const WindowGeometries& b)
{
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].has_value() != b[i].has_value())
            return false;
        if (a[i] && std::memcmp(&*a[i], &*b[i], sizeof(WindowGeometry)) != 0)
            return false;
    }
    return true;
}

std::int32_t Field(const std::uint8_t* bytes)
{
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8
                                     | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

// What the rules say the slots hold after reading `file`.
WindowGeometries Expected(const WindowGeometries& before, const std::uint8_t* file, std::size_t size)
{
    WindowGeometries expected = before;
    for (std::size_t slot = 0; slot < expected.size(); ++slot) {
        const std::size_t start = slot * kConfigRecordBytes;
        if (start + kConfigRecordBytes > size)
            break;
        const std::uint8_t* record = file + start;
        const WindowGeometry geometry{Field(record), Field(record + 4), Field(record + 8), Field(record + 12)};
        const bool absent = geometry.left == kAbsent && geometry.top == kAbsent && geometry.width == kAbsent
            && geometry.height == kAbsent;
        if (absent)
            expected[slot].reset();
        else
            expected[slot] = geometry;
    }
    return expected;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    DataDirectories();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzInput input(data, size);
    const std::size_t directory = input.U8() % DataDirectories().size();
    const std::uint8_t filled = input.U8();
    const std::uint8_t* file = input.Rest();
    const std::size_t fileBytes = input.Remaining();

    platform::SetDataDirectory(DataDirectories()[directory]);
    const std::string path = DataDirectories()[directory] + "/Quillon Folder/Corvelle/Corvelle.cfg";
    if (std::FILE* out = std::fopen(path.c_str(), "wb")) {
        if (fileBytes)
            std::fwrite(file, 1, fileBytes, out);
        std::fclose(out);
    }

    WindowGeometries geometries;
    for (std::size_t slot = 0; slot < geometries.size(); ++slot)
        if (filled & (1u << slot))
            geometries[slot] = Prefilled(static_cast<int>(slot));
    const WindowGeometries before = geometries;
    ReadConfigFile(geometries);
    const bool reachable = FitsPathBuffer(ConfigFilePath());
    if (!Same(geometries, reachable ? Expected(before, file, fileBytes) : before))
        std::abort();

    // Written and read again, the slots come back unchanged.
    if (reachable) {
        if (!WriteConfigFile(geometries))
            std::abort();
        WindowGeometries again;
        ReadConfigFile(again);
        if (!Same(again, geometries))
            std::abort();
    } else if (WriteConfigFile(geometries)) {
        std::abort();  // a path beyond the buffer is refused
    }
    platform::TakeMessages();
    return 0;
}
