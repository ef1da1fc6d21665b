/*
 * Loads and saves a parameter block as raw bytes. Reading checks the length first and then the
 * content through BlockProblem; writing goes through OutputFile, so the old file stays until the
 * new one is complete.
 */
#include "cli/ParameterFile.h"

#include "cli/CancelSignal.h"
#include "cli/OutputFile.h"
#include "cli/StyleCheck.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <sys/stat.h>

namespace cli {

Status ReadParameterFile(const std::string& path, ParameterBlock& block)
{
    struct stat info {};
    // fopen can open a folder for reading on Linux, and the failed read would then look like a
    // file of 0 bytes.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Status::Failed(path + " is a folder, not a parameter block.");
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file)
        return Status::Failed("cannot open the parameter block " + path + ": " + std::strerror(errno) + ".");
    // One byte more than a block, to tell a longer file.
    std::uint8_t bytes[kParameterBlockBytes + 1];
    const std::size_t size = std::fread(bytes, 1, sizeof bytes, file);
    std::fclose(file);
    // Tested before the size, so that a cancelled run is not reported as a bad file.
    if (CancelRequested())
        return Status::Cancelled();
    const std::string blockBytes = std::to_string(kParameterBlockBytes);
    if (size != kParameterBlockBytes)
        return Status::Failed(path + " is not a parameter block: it has "
                              + (size > kParameterBlockBytes ? "more than " + blockBytes : std::to_string(size))
                              + " bytes, a block has " + blockBytes + ".");
    // The block is filled before it is checked, so a caller must not use it after a failure.
    std::memcpy(&block, bytes, sizeof block);
    const std::string problem = BlockProblem(block);
    if (!problem.empty())
        return Status::Failed(path + " is not a Corvelle parameter block: " + problem + ".");
    return Status::Ok();
}

Status WriteParameterFile(const std::string& path, const std::vector<std::uint8_t>& block)
{
    std::unique_ptr<OutputFile> output;
    CLI_TRY(OutputFile::Create(path, output));
    // Returning without Commit lets output's destructor remove the temporary.
    if (std::fwrite(block.data(), 1, block.size(), output->Stream()) != block.size())
        return Status::Failed("cannot write " + path + ": " + std::strerror(errno) + ".");
    return output->Commit();
}

}  // namespace cli
