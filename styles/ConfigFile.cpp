/*
 * Converts window positions to fixed 16-byte records and back, and moves the whole set between the
 * caller's slots and one file. Reading stores each record in its slot as soon as it arrives, while
 * writing first builds all records in one stack buffer and passes them to the atomic writer in a
 * single call. The Large Preview file uses the same record functions, so a change to the byte
 * layout changes both files.
 */
#include "styles/ConfigFile.h"

#include "platform/Platform.h"
#include "styles/AtomicFileWriter.h"
#include "styles/PluginPaths.h"

#include <string>

namespace {

constexpr std::int32_t kAbsentField = -1;

std::int32_t ReadLittleEndian(const unsigned char* bytes)
{
    // Each byte is widened to unsigned 32 bits before its shift; as a plain int, a top byte of 128
    // or more would be shifted into the sign bit. Four bytes of 255 give 4294967295, which the
    // cast turns into -1.
    const std::uint32_t value = std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8
        | std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24;
    return static_cast<std::int32_t>(value);
}

void WriteLittleEndian(std::int32_t number, unsigned char* bytes)
{
    const auto value = static_cast<std::uint32_t>(number);
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<unsigned char>(value >> (8 * i));
}

}  // namespace

WindowGeometry ReadGeometryRecord(const unsigned char* record)
{
    return WindowGeometry{ReadLittleEndian(record), ReadLittleEndian(record + 4), ReadLittleEndian(record + 8),
                          ReadLittleEndian(record + 12)};
}

void WriteGeometryRecord(const std::optional<WindowGeometry>& slot, unsigned char* record)
{
    const WindowGeometry geometry =
        slot ? *slot : WindowGeometry{kAbsentField, kAbsentField, kAbsentField, kAbsentField};
    WriteLittleEndian(geometry.left, record);
    WriteLittleEndian(geometry.top, record + 4);
    WriteLittleEndian(geometry.width, record + 8);
    WriteLittleEndian(geometry.height, record + 12);
}

bool IsAbsentGeometry(const WindowGeometry& geometry)
{
    // All four numbers must be -1: a window at left -1 with a width of 300 is a real position.
    return geometry.left == kAbsentField && geometry.top == kAbsentField && geometry.width == kAbsentField
        && geometry.height == kAbsentField;
}

void ReadConfigFile(WindowGeometries& geometries)
{
    const std::string path = ConfigFilePath();
    if (!FitsPathBuffer(path))
        return;
    platform::File file = platform::File::Open(path, platform::FileAccess::Read);
    if (!file.IsOpen())
        return;
    for (std::optional<WindowGeometry>& slot : geometries) {
        unsigned char record[kConfigRecordBytes];
        // Slots filled by earlier records keep their new values when a read falls short. A 40-byte
        // file updates two slots, and its last 8 bytes are dropped.
        if (file.Read(record, sizeof(record)) != static_cast<std::int64_t>(sizeof(record)))
            return;
        const WindowGeometry geometry = ReadGeometryRecord(record);
        if (IsAbsentGeometry(geometry))
            slot.reset();
        else
            slot = geometry;
    }
}

bool WriteConfigFile(const WindowGeometries& geometries)
{
    const std::string path = ConfigFilePath();
    // A failure is not told: the positions are a convenience, written as the
    // editor closes, and the next run finds the old file (or none).
    if (!FitsPathBuffer(path))
        return false;
    CreatePathDirectories(GetPluginFolder());
    // The buffer and the slot array both take their size from kConfigWindowCount, so the loop
    // fills it exactly: 6 * 16 = 96 bytes.
    unsigned char bytes[kConfigFileBytes];
    unsigned char* at = bytes;
    for (const std::optional<WindowGeometry>& slot : geometries) {
        WriteGeometryRecord(slot, at);
        at += kConfigRecordBytes;
    }
    AtomicFileWriter writer(path);
    writer.Write(bytes, sizeof(bytes));
    return writer.Commit();
}
