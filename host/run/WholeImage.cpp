/*
 * Collects the filter area into one buffer through repeated host requests. BeginWholeImage
 * allocates the full picture and requests the first band; each StoreWholeImageBand call checks and
 * copies a delivery, then requests the next until every row is stored. The record's inRect carries
 * the request between calls and must be unchanged when the band arrives.
 */
#include "host/run/WholeImage.h"

#include "host/run/RunState.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>

namespace {

constexpr std::int32_t kBytesPerPixel = 3;

// A width of 2000 takes 6000 bytes a row, so a band holds 4194304 / 6000 = 699 rows, and a height
// of 1500 arrives as 699, 699 and 102. A row longer than the limit is still requested singly.
std::int32_t BandRows(std::int32_t width, std::int32_t height)
{
    const std::int32_t rows = kWholeImageBandBytes / std::max(1, width * kBytesPerPixel);
    return std::clamp(rows, 1, std::max(1, height));
}

// The next band below the rows stored, as the host's rectangle.
void RequestNextBand(host::FilterRecord& record, const WholeImage& image)
{
    host::HostRect band = record.filterRect;
    band.top = static_cast<std::int16_t>(record.filterRect.top + image.rowsStored);
    band.bottom = static_cast<std::int16_t>(band.top + std::min(BandRows(image.width, image.height),
                                                                image.height - image.rowsStored));
    record.inRect = band;
    record.outRect = host::HostRect{0, 0, 0, 0};
}

WholeImage::State Fail(WholeImage& image)
{
    image.state = WholeImage::State::Failed;
    // Assigning a fresh vector gives the memory back, whereas clear() would keep its capacity.
    image.pixels = std::vector<std::uint8_t>();
    return image.state;
}

}  // namespace

Result BeginWholeImage(host::FilterRecord& record)
{
    RunState& run = Run();
    run.gWholeImage = std::make_unique<WholeImage>();
    WholeImage& image = *run.gWholeImage;
    image.width = std::max(0, record.filterRect.right - record.filterRect.left);
    image.height = std::max(0, record.filterRect.bottom - record.filterRect.top);
    try {
        image.pixels.resize(static_cast<std::size_t>(image.RowBytes()) * static_cast<std::size_t>(image.height));
    } catch (const std::exception&) {
        Fail(image);
        return Result::kOutOfMemory;
    }
    // An empty filter rectangle passes the allocation with zero bytes, so it is stopped here
    // before a band is requested.
    if (image.width < 1 || image.height < 1) {
        Fail(image);
        return Result::kOutOfMemory;
    }
    RequestNextBand(record, image);
    return Result::kNoError;
}

WholeImage::State StoreWholeImageBand(host::FilterRecord& record)
{
    RunState& run = Run();
    // Once the picture is complete or failed, a further call changes nothing and just reports the
    // state.
    if (!run.gWholeImage || run.gWholeImage->state != WholeImage::State::Fetching)
        return run.gWholeImage ? run.gWholeImage->state : WholeImage::State::Failed;
    WholeImage& image = *run.gWholeImage;
    const std::int32_t rows = record.inRect.bottom - record.inRect.top;
    const auto* data = static_cast<const std::uint8_t*>(record.inData);
    // The band must begin at the first row not yet stored and fit in the rows left, which rules
    // out gaps and overlaps and keeps the copy inside the buffer.
    const bool expected = record.inRect.top == record.filterRect.top + image.rowsStored && rows > 0
        && rows <= image.height - image.rowsStored;
    if (!data || !expected || record.inRowBytes < image.RowBytes())
        return Fail(image);
    // Rows are copied singly because the host's row distance may exceed the packed row length used
    // here.
    for (std::int32_t r = 0; r < rows; ++r)
        std::memcpy(image.pixels.data() + static_cast<std::size_t>(image.rowsStored + r) * image.RowBytes(),
                    data + static_cast<std::ptrdiff_t>(r) * record.inRowBytes, static_cast<std::size_t>(image.RowBytes()));
    image.rowsStored += rows;
    if (image.rowsStored == image.height) {
        image.state = WholeImage::State::Complete;
        return image.state;
    }
    RequestNextBand(record, image);
    return image.state;
}

void ReleaseWholeImage()
{
    Run().gWholeImage.reset();
}
