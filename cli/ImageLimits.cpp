/*
 * Turns available memory into a pixel limit and judges the size an image header declares. A reader
 * first passes the header's width and height to CheckImageSize, then gives CheckFileHoldsPicture
 * the fewest bytes such a picture needs along with the length FileBytes found. Nothing is kept
 * between calls; the limits travel in the ImageLimits the caller hands on.
 */
#include "cli/ImageLimits.h"

#include "platform/Platform.h"

#include <fstream>
#include <sstream>
#include <sys/stat.h>

namespace cli {
namespace {

constexpr std::uint64_t kBytesPerPixel = 16;
constexpr std::uint64_t kMemoryShareDivisor = 2;  // half of what is available
constexpr std::uint64_t kMegapixel = 1000000;

// MemAvailable of /proc/meminfo (memory the system can give without
// swapping, page cache included), or the free physical memory.
std::uint64_t AvailableMemory()
{
    // Where the file cannot be opened the first read fails, the loop never runs and the platform's
    // figure is used.
    std::ifstream meminfo("/proc/meminfo");
    std::string key;
    std::uint64_t kilobytes = 0;
    std::string unit;
    while (meminfo >> key >> kilobytes >> unit)
        if (key == "MemAvailable:")
            return kilobytes * 1024;
    return platform::FreePhysicalMemory();
}

// "12.34 megapixels", or "5000 pixels" below a megapixel.
std::string PixelCount(std::uint64_t pixels)
{
    if (pixels < kMegapixel)
        return std::to_string(pixels) + " pixels";
    std::ostringstream text;
    // 2,500,000 pixels read "2.50 megapixels"; from ten megapixels on the decimals go, so
    // 12,340,000 read "12 megapixels".
    text.precision(pixels < 10 * kMegapixel ? 2 : 0);
    text << std::fixed << static_cast<double>(pixels) / kMegapixel << " megapixels";
    return text.str();
}

}  // namespace

ImageLimits DefaultImageLimits()
{
    // With 8 GiB available: 8,589,934,592 / 2 / 16 = 268,435,456 pixels.
    return ImageLimits{AvailableMemory() / kMemoryShareDivisor / kBytesPerPixel, false};
}

Status CheckImageSize(const std::string& path, std::int64_t width, std::int64_t height, const ImageLimits& limits)
{
    // This comes before every check, so the size is handed over as declared, even when it is empty
    // or past the limits.
    if (limits.sizeOnly) {
        *limits.sizeOnly = PictureSize{width, height};
        return Status::Failed({});
    }
    const std::string size = std::to_string(width) + " by " + std::to_string(height) + " pixels";
    if (width < 1 || height < 1)
        return Status::Failed(path + " has no pixels (" + size + ").");
    if (width > kMaxImageSide || height > kMaxImageSide)
        return Status::Failed(path + " is " + size + "; Corvelle paints images up to 30000 pixels a side.");
    // The side checks above keep both factors within 1 to 30000, so the casts lose no sign and the
    // product is at most 900,000,000.
    const auto pixels = static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
    if (pixels <= limits.maxPixels)
        return Status::Ok();
    return Status::Failed(path + " is " + size + " (" + PixelCount(pixels) + "), more than the " + PixelCount(limits.maxPixels)
                          + (limits.fromOption ? " --max-pixels allows." : " the free memory allows (--max-pixels sets another limit)."));
}

std::optional<std::uint64_t> FileBytes(std::FILE* file)
{
    struct stat info {};
    const int descriptor = fileno(file);
    // Only a regular file's st_size is taken as the length of its data.
    if (descriptor < 0 || fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(info.st_size);
}

Status CheckFileHoldsPicture(const std::string& path, std::int64_t width, std::int64_t height,
                             std::uint64_t leastBytes, std::optional<std::uint64_t> fileBytes)
{
    // A leastBytes of 0 passes whatever the file's length, which is how a reader says it has no
    // lower bound.
    if (!fileBytes || leastBytes <= *fileBytes)
        return Status::Ok();
    return Status::Failed(path + " declares " + std::to_string(width) + " by " + std::to_string(height)
                          + " pixels, more than its " + std::to_string(*fileBytes)
                          + " bytes can hold; it is damaged or cut short.");
}

}  // namespace cli
