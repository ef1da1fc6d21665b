// What each system's implementation of the seam gives its shared part
// (Platform.cpp): the few calls in which Linux and Windows differ under the
// file operations and the resources that are otherwise the same. Internal to
// the platform level; the core uses Platform.h.
#pragma once

#include <cstddef>
#include <string>

namespace platform::system {

enum class PathKind { Missing, File, Directory, Other };

// What `path` names. Natively a file is a regular file; on Windows anything
// that is neither a directory nor a device. Everything else that exists (a
// device, a pipe) is Other.
PathKind KindOfPath(const std::string& path);

// Makes the directory; true when this call made it.
bool MakeDirectory(const std::string& path);

// The bytes of bitmap resource `id` as a packed DIB, owned by the module;
// null when it has no such bitmap.
const void* FindBitmapResource(int id, std::size_t& bytes);

}  // namespace platform::system
