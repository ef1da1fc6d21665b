#include "cli/PngEncoder.h"

#include "cli/CancelSignal.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <new>
#include <thread>

#include <zlib.h>

namespace cli {
namespace {

// Deflate looks for repeats of the byte before only (zlib's run-length
// strategy). On filtered paintings that writes files a tenth smaller than
// level 3's search of the whole window, in half the time: a painting
// repeats little but the zeros its smooth strokes leave; Huffman codes alone
// would do as well there, but not on the plain areas a selection leaves.
constexpr int kStrategy = Z_RLE;
constexpr int kCompressionLevel = 1;              // any but 0: the strategy decides
constexpr std::size_t kSliceBytes = 1 << 20;      // filtered bytes a thread compresses at once
constexpr std::size_t kIdatBytes = 1 << 20;       // the most data one IDAT chunk carries
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// Runs work(i) for i in [0, count) on up to `threads` threads; false when
// memory ran out for any of them.
template <typename Work>
bool RunParallel(std::size_t count, int threads, const Work& work)
{
    std::atomic<std::size_t> next{0};
    std::atomic<bool> failed{false};
    auto drain = [&] {
        try {
            for (std::size_t i = next++; i < count && !failed; i = next++)
                work(i);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
    };
    std::vector<std::thread> helpers;
    const std::size_t extra = std::min<std::size_t>(count, static_cast<std::size_t>(std::max(threads, 1))) - 1;
    for (std::size_t t = 0; t < extra; ++t)
        helpers.push_back(ThreadWithoutSignals(drain));
    drain();
    for (std::thread& helper : helpers)
        helper.join();
    return !failed;
}

// The five filters of the format, by the byte that names them in a row.
enum class Filter : std::uint8_t { None, Sub, Up, Average, Paeth };
constexpr int kFilterCount = 5;

// The Paeth predictor, with p - a, p - b and p - c written out, and without
// branches, so that the loops over it vectorise.
inline int Paeth(int a, int b, int c)
{
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    const int upOrCorner = pb <= pc ? b : c;
    return pa <= pb && pa <= pc ? a : upOrCorner;
}

// A filtered byte read as signed, without its sign: min(v, 256 - v).
inline unsigned Magnitude(int filtered)
{
    const std::uint8_t v = static_cast<std::uint8_t>(filtered);
    return std::min(v, static_cast<std::uint8_t>(-v));
}

// Calls visit(i, x, a, b, c) for every byte x of a row with its neighbours
// in the format's names: a to the left, b above, c above and to the left;
// the first pixel has none to its left, which count as zeros. Returns the
// visitor, which may have summed what it saw.
template <typename Visit>
inline Visit ForEachByte(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, int pixelBytes,
                         Visit visit)
{
    const std::size_t left = std::min(bytes, static_cast<std::size_t>(pixelBytes));
    for (std::size_t i = 0; i < left; ++i)
        visit(i, row[i], 0, above[i], 0);
    for (std::size_t i = left; i < bytes; ++i)
        visit(i, row[i], row[i - left], above[i], above[i - left]);
    return visit;
}

// What each filter would leave of a row, as sums of its bytes read as
// signed, without their signs. The sums live in the visitor itself rather
// than behind a reference, so that the compiler keeps them in registers
// and vectorises the pass. 32 bits hold the sums of the widest row the
// tool paints (30000 RGBA pixels of 128 at the most) many times over.
struct FilterSums {
    std::uint32_t none = 0, sub = 0, up = 0, average = 0, paeth = 0;

    void operator()(std::size_t, int x, int a, int b, int c)
    {
        none += Magnitude(x);
        sub += Magnitude(x - a);
        up += Magnitude(x - b);
        average += Magnitude(x - ((a + b) >> 1));
        paeth += Magnitude(x - Paeth(a, b, c));
    }
};

// The filter whose bytes, read as signed, sum to the least: the usual
// choice, which keeps the files near libpng's size. The five sums are
// taken in one pass, without writing the candidates.
Filter ChooseFilter(const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes, int pixelBytes)
{
    const FilterSums seen = ForEachByte(row, above, bytes, pixelBytes, FilterSums{});
    const std::uint32_t sums[kFilterCount] = {seen.none, seen.sub, seen.up, seen.average, seen.paeth};
    // The first of equal sums, as a scan in the format's order finds it.
    return static_cast<Filter>(std::min_element(sums, sums + kFilterCount) - sums);
}

// The row's bytes under `filter`, into `out`.
void ApplyFilter(Filter filter, const std::uint8_t* row, const std::uint8_t* above, std::size_t bytes,
                 int pixelBytes, std::uint8_t* out)
{
    auto store = [&](auto predict) {
        ForEachByte(row, above, bytes, pixelBytes, [&](std::size_t i, int x, int a, int b, int c) {
            out[i] = static_cast<std::uint8_t>(x - predict(a, b, c));
        });
    };
    switch (filter) {
    case Filter::None: std::memcpy(out, row, bytes); break;
    case Filter::Sub: store([](int a, int, int) { return a; }); break;
    case Filter::Up: store([](int, int b, int) { return b; }); break;
    case Filter::Average: store([](int a, int b, int) { return (a + b) >> 1; }); break;
    case Filter::Paeth: store([](int a, int b, int c) { return Paeth(a, b, c); }); break;
    }
}

// The picture's rows as the format stores them: RGB, or RGBA with its alpha.
class RawRows {
public:
    explicit RawRows(const Picture& picture)
        : mPicture(picture), mPixelBytes(picture.HasAlpha() ? 4 : 3),
          mBytes(static_cast<std::size_t>(picture.Width()) * mPixelBytes)
    {
    }
    int PixelBytes() const { return mPixelBytes; }
    std::size_t Bytes() const { return mBytes; }
    // Row y, into `scratch` when it must be put together.
    const std::uint8_t* Row(int y, std::vector<std::uint8_t>& scratch) const
    {
        const std::uint8_t* color = mPicture.color.Pixel(0, y);
        if (!mPicture.HasAlpha())
            return color;
        scratch.resize(mBytes);
        const std::uint8_t* alpha = &mPicture.alpha[static_cast<std::size_t>(y) * mPicture.Width()];
        for (int x = 0; x < mPicture.Width(); ++x) {
            std::memcpy(&scratch[static_cast<std::size_t>(x) * 4], color + x * 3, 3);
            scratch[static_cast<std::size_t>(x) * 4 + 3] = alpha[x];
        }
        return scratch.data();
    }

private:
    const Picture& mPicture;
    int mPixelBytes;
    std::size_t mBytes;
};

// Filters rows [first, end) of the picture into `out`, one filter byte and
// the row's bytes each.
void FilterRows(const RawRows& rows, int first, int end, std::vector<std::uint8_t>& out)
{
    const std::size_t stride = rows.Bytes() + 1;
    std::vector<std::uint8_t> current, previous, zeros(rows.Bytes(), 0);
    out.resize(stride * static_cast<std::size_t>(end - first));
    for (int y = first; y < end; ++y) {
        const std::uint8_t* row = rows.Row(y, current);
        const std::uint8_t* above = y > 0 ? rows.Row(y - 1, previous) : zeros.data();
        const Filter filter = ChooseFilter(row, above, rows.Bytes(), rows.PixelBytes());
        std::uint8_t* filtered = &out[static_cast<std::size_t>(y - first) * stride];
        filtered[0] = static_cast<std::uint8_t>(filter);
        ApplyFilter(filter, row, above, rows.Bytes(), rows.PixelBytes(), filtered + 1);
    }
}

struct Slice {
    std::vector<std::uint8_t> deflated;
    uLong adler = 1;
    std::size_t length = 0;  // filtered bytes
    bool ok = false;
};

// Raw deflate of the filtered rows [first, end); every slice but the last
// ends with a sync flush on a byte boundary. Runs reach back one byte only,
// so a slice needs none of the one before as its dictionary.
Slice DeflateSlice(const RawRows& rows, int first, int end, int height)
{
    std::vector<std::uint8_t> data;
    FilterRows(rows, first, end, data);
    const bool last = end == height;

    Slice slice;
    slice.length = data.size();
    z_stream stream{};
    if (deflateInit2(&stream, kCompressionLevel, Z_DEFLATED, -15, 8, kStrategy) != Z_OK)
        return slice;
    slice.deflated.resize(deflateBound(&stream, static_cast<uLong>(slice.length)) + 16);
    stream.next_in = data.data();
    stream.avail_in = static_cast<uInt>(slice.length);
    stream.next_out = slice.deflated.data();
    stream.avail_out = static_cast<uInt>(slice.deflated.size());
    const int result = deflate(&stream, last ? Z_FINISH : Z_SYNC_FLUSH);
    slice.ok = last ? result == Z_STREAM_END : result == Z_OK && stream.avail_in == 0;
    slice.deflated.resize(stream.total_out);
    deflateEnd(&stream);
    slice.adler = adler32(1L, data.data(), static_cast<uInt>(slice.length));
    return slice;
}

// The picture's filtered rows as one zlib stream.
bool Deflate(const Picture& picture, int threads, std::vector<std::uint8_t>& zlib)
{
    const RawRows rows(picture);
    const std::size_t stride = rows.Bytes() + 1;
    const int rowsPerSlice = static_cast<int>(std::max<std::size_t>(1, kSliceBytes / stride));
    const int height = picture.Height();
    const std::size_t count = static_cast<std::size_t>((height + rowsPerSlice - 1) / rowsPerSlice);
    std::vector<Slice> slices(count);
    const bool done = RunParallel(count, threads, [&](std::size_t i) {
        const int first = static_cast<int>(i) * rowsPerSlice;
        slices[i] = DeflateSlice(rows, first, std::min(height, first + rowsPerSlice), height);
    });
    if (!done)
        return false;
    std::size_t total = 6;
    for (const Slice& slice : slices)
        total += slice.deflated.size();
    zlib.reserve(total);
    zlib = {0x78, 0x01};  // deflate with a 32 KB window, marked as zlib marks its run-length strategy
    uLong adler = 1;
    for (const Slice& slice : slices) {
        if (!slice.ok)
            return false;
        zlib.insert(zlib.end(), slice.deflated.begin(), slice.deflated.end());
        adler = adler32_combine(adler, slice.adler, static_cast<z_off_t>(slice.length));
    }
    for (int shift = 24; shift >= 0; shift -= 8)
        zlib.push_back(static_cast<std::uint8_t>(adler >> shift));
    return true;
}

void PutBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(value >> shift));
}

void PutChunk(std::vector<std::uint8_t>& out, const char type[4], const std::uint8_t* data, std::size_t length)
{
    PutBigEndian(out, static_cast<std::uint32_t>(length));
    const std::size_t start = out.size();
    out.insert(out.end(), type, type + 4);
    out.insert(out.end(), data, data + length);
    const uLong crc = crc32(0L, &out[start], static_cast<uInt>(length + 4));
    PutBigEndian(out, static_cast<std::uint32_t>(crc));
}

}  // namespace

std::vector<std::uint8_t> EncodePng(const Picture& picture, int threads)
try {
    std::vector<std::uint8_t> zlib;
    if (picture.Height() < 1 || !Deflate(picture, threads, zlib))
        return {};
    std::vector<std::uint8_t> file(kSignature, kSignature + sizeof(kSignature));
    file.reserve(zlib.size() + zlib.size() / kIdatBytes * 12 + 64);
    std::vector<std::uint8_t> header;
    PutBigEndian(header, static_cast<std::uint32_t>(picture.Width()));
    PutBigEndian(header, static_cast<std::uint32_t>(picture.Height()));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(picture.HasAlpha() ? 6 : 2), 0, 0, 0});
    PutChunk(file, "IHDR", header.data(), header.size());
    for (std::size_t at = 0; at < zlib.size(); at += kIdatBytes)
        PutChunk(file, "IDAT", zlib.data() + at, std::min(kIdatBytes, zlib.size() - at));
    PutChunk(file, "IEND", nullptr, 0);
    return file;
} catch (const std::bad_alloc&) {
    return {};
}

}  // namespace cli
