// A file the tool writes (a painting, a parameter block). It is written as a
// new temporary file beside its destination, created exclusively under a
// name no other file has, and takes the destination's place only once it is
// complete and on the disk. Until then the destination is untouched, and a
// temporary that is not committed is removed, whatever ends the run.
#pragma once

#include "cli/Status.h"

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

// The stream buffer of the tool's picture files, read and written.
constexpr std::size_t kFileBufferBytes = std::size_t{1} << 20;

class OutputFile {
public:
    // Fails when the destination is a folder or no file can be made beside it.
    static Status Create(const std::string& destination, std::unique_ptr<OutputFile>& file);
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    std::FILE* Stream() { return mStream; }
    const std::string& Destination() const { return mDestination; }
    // The temporary file, for a library that adds to what the stream wrote
    // (flushed) before it is committed.
    const std::string& Temporary() const { return mTemporary; }

    // Flushes the file to the disk, closes it and renames it onto the
    // destination.
    Status Commit();

private:
    OutputFile(std::string destination, std::string temporary, std::FILE* stream);
    Status WriteError() const;

    std::string mDestination;
    std::string mTemporary;
    std::FILE* mStream;
    std::unique_ptr<char[]> mBuffer;  // the stream's, freed after it closes
    bool mCommitted = false;
};

}  // namespace cli
