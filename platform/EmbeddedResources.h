// Resources compiled into the native build: the same string table and
// bitmaps that the resource script puts into the Windows modules, generated
// from the same sources.
#pragma once

#include <cstddef>

namespace platform {

// The text of string `id`, or null when the table has none.
const char* EmbeddedString(int id);

// The packed DIB of bitmap `id` and its size in bytes, or null.
const unsigned char* EmbeddedBitmap(int id, std::size_t& bytes);

}  // namespace platform
