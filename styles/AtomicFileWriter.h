// Writes a file so that a failure never loses the one it replaces: the bytes
// go to a temporary file in the same folder, and only a temporary file that
// was written, flushed and closed without error replaces the old file, in one
// step. On any failure the old file stays as it was and the temporary file is
// removed. Used for style files and the configuration file.
#pragma once

#include "platform/Platform.h"

#include <cstddef>
#include <string>

class AtomicFileWriter {
public:
    // Creates the temporary file beside `path` (whose folder must exist).
    explicit AtomicFileWriter(std::string path);
    // Removes the temporary file unless Commit replaced the old file with it.
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once any step failed (the temporary file could not be created,
    // or a write came short); later writes are then skipped.
    bool Ok() const { return mOk; }
    bool Write(const void* bytes, std::size_t count);
    // Closes the temporary file and puts it in place of the old file. True
    // only when every byte reached the file and the replacement succeeded.
    bool Commit();

private:
    std::string mPath;
    std::string mTemporaryPath;
    platform::File mFile;
    bool mOk = false;
    bool mCommitted = false;
};
