// A file the tool writes (a painting, a parameter block). It is written as a
// new temporary file beside its destination, created exclusively under a
// name no other file has, and takes the destination's place only once it is
// complete and on the disk. Until then the destination is untouched, and a
// temporary that is not committed is removed, whatever ends the run.
//
// A destination that is a symbolic link is written through it: the file at
// the end of the chain of links is replaced (made, when the last link
// dangles), its temporary beside it, and the links stay as they are. A
// destination that grants no write permission is refused as cp refuses it,
// though a rename could replace it: for a user by what the system allows
// them; for root, who may write any file, when its mode has no write bit.
#pragma once

#include "cli/Status.h"

#include <cstdio>
#include <memory>
#include <string>

namespace cli {

// The stream buffer of the tool's picture files, read and written.
constexpr std::size_t kFileBufferBytes = std::size_t{1} << 20;

// The file writing `destination` replaces: the destination itself, or the
// final target of the symbolic links it is. Fails only for a loop of links.
Status OutputTarget(const std::string& destination, std::string& target);

// Fails, in one line naming the destination, when it cannot be written: a
// folder, something else than a plain file (a device, a pipe), a file that
// is read-only, a loop of links. Every output is checked so before a run
// paints anything, and again as it is written.
Status CheckOutput(const std::string& destination);

class OutputFile {
public:
    // Fails as CheckOutput does, or when no file can be made beside the target.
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
    // destination's target.
    Status Commit();

private:
    OutputFile(std::string destination, std::string target, std::string temporary, std::FILE* stream);
    Status WriteError() const;

    std::string mDestination;  // as the user named it, for messages
    std::string mTarget;       // the file replaced
    std::string mTemporary;
    std::FILE* mStream;
    std::unique_ptr<char[]> mBuffer;  // the stream's, freed after it closes
    bool mCommitted = false;
};

}  // namespace cli
