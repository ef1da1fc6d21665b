// Style files: one 2504-byte file per style, "<plug-in folder>\<folder>\<name>",
// holding the style record from its current brush to its last brush slot as
// raw little-endian bytes, without header or version. The folder and the name
// are not in the file: they are its directory's and its own name.
#pragma once

#include <cstddef>

struct StyleRecord;

// The file is read and written in these seven pieces, in this order.
constexpr std::size_t kStyleFilePieces[] = {264, 24, 24, 24, 28, 20, 2120};

// Fills `style` from the file its folder and name give. A file that cannot
// be opened shows "Could not open style file!" and leaves the style as it
// was; a short file fills what it holds and leaves the rest; a longer file
// gives its first 2504 bytes. Brush paths are always zero-terminated after
// reading. False when the file could not be opened.
bool ReadStyleFile(StyleRecord& style);

// Writes the style's file, creating its folder directory on the way. The old
// file is replaced only by a complete new one. Names the plug-in refuses
// (StyleNames.h) and failed writes are told to the user; the old file is then
// unchanged and the result is false.
bool WriteStyleFile(const StyleRecord& style);

// Deletes the style's file; nothing happens for names the plug-in refuses.
// False when no file was deleted.
bool DeleteStyleFile(const StyleRecord& style);
