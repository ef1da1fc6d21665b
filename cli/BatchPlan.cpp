#include "cli/BatchPlan.h"

#include "cli/ImageFile.h"
#include "cli/ImageLimits.h"
#include "cli/Render.h"

#include <algorithm>
#include <optional>
#include <set>
#include <sys/stat.h>

namespace cli {
namespace {

bool IsFileOnDisk(const std::string& path)
{
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

// The sizes of the inputs, from their headers. A file whose header tells
// none fails in its reader at the same header, before it takes any memory,
// so it weighs nothing; an input that is no file on disk (a pipe) cannot be
// looked at before it is read: none.
std::optional<std::vector<PictureSize>> InputSizes(const std::vector<Job>& jobs)
{
    std::vector<PictureSize> sizes;
    for (const Job& job : jobs) {
        if (!IsFileOnDisk(job.input))
            return std::nullopt;
        if (const std::optional<PictureSize> size = ReadImageSize(job.input))
            sizes.push_back(*size);
    }
    return sizes;
}

std::size_t ByThreads(std::uint64_t largest, int threads)
{
    const std::uint64_t each = std::clamp<std::uint64_t>((largest + kPixelsPerThread - 1) / kPixelsPerThread, 1,
                                                         static_cast<std::uint64_t>(threads));
    return static_cast<std::size_t>(static_cast<std::uint64_t>(threads) / each);
}

std::size_t ByMemory(std::uint64_t largest)
{
    return static_cast<std::size_t>(std::max<std::uint64_t>(1, DefaultImageLimits().maxPixels / largest));
}

// How many shares of --free-memory each paint every input; the least
// memory is asked once for each size.
std::size_t ByFreeMemory(const Options& options, const StyleLibrary& library, const std::vector<PictureSize>& sizes)
{
    std::uint64_t most = 0;
    std::set<std::pair<std::int64_t, std::int64_t>> asked;
    for (const PictureSize& size : sizes) {
        if (!asked.emplace(size.width, size.height).second)
            continue;
        std::uint64_t least = 0;
        if (!LeastFreeMemory(options, library, size, least).IsOk())
            return 1;
        most = std::max(most, least);
    }
    return static_cast<std::size_t>(std::max<std::uint64_t>(1, most ? *options.freeMemory / most : 1));
}

}  // namespace

std::size_t PicturesAtOnce(const Options& options, const StyleLibrary& library, const std::vector<Job>& jobs,
                           int threads)
{
    if (threads < 2 || jobs.size() < 2)
        return 1;
    const std::optional<std::vector<PictureSize>> sizes = InputSizes(jobs);
    if (!sizes)
        return 1;
    std::uint64_t largest = 1;
    for (const PictureSize& size : *sizes)
        largest = std::max(largest, size.Pixels());
    std::size_t atOnce = std::min({ByThreads(largest, threads), ByMemory(largest), jobs.size()});
    if (options.freeMemory && atOnce > 1)
        atOnce = std::min(atOnce, ByFreeMemory(options, library, *sizes));
    return std::max<std::size_t>(atOnce, 1);
}

int ThreadShareOf(std::size_t slot, std::size_t atOnce, int threads)
{
    const int each = threads / static_cast<int>(atOnce);
    const int more = threads % static_cast<int>(atOnce);
    return std::max(1, each + (static_cast<int>(slot) < more ? 1 : 0));
}

}  // namespace cli
