#include "cli/PngEncoder.h"

#include "cli/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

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
constexpr std::size_t kSliceBytes = 1 << 18;      // filtered bytes a thread compresses at once
constexpr std::size_t kBatchBytes = 1 << 15;      // filtered bytes handed to deflate while in the cache
constexpr std::uint8_t kSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
// Deflate with a 32 KB window, marked as zlib marks its run-length strategy.
constexpr std::uint8_t kZlibHeader[] = {0x78, 0x01};
constexpr std::size_t kChunkHeadBytes = 8;        // a chunk's length and type
constexpr std::size_t kChunkTailBytes = 8;        // room for the stream's check value and the chunk's CRC
constexpr std::size_t kDeflateRoom = 4096;        // the least output space deflate is called with

void PutBigEndian(std::uint8_t* out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        *out++ = static_cast<std::uint8_t>(value >> shift);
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
    int Height() const { return mPicture.Height(); }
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
// the row's bytes each, below `above`; returns the last row, the one above
// the rows that follow. `current` and `previous` hold rows put together.
const std::uint8_t* FilterRows(const RawRows& rows, int first, int end, const std::uint8_t* above,
                               std::vector<std::uint8_t>& current, std::vector<std::uint8_t>& previous,
                               std::uint8_t* out)
{
    const std::size_t stride = rows.Bytes() + 1;
    for (int y = first; y < end; ++y, out += stride) {
        const std::uint8_t* row = rows.Row(y, current);
        const Filter filter = ChooseFilter(row, above, rows.Bytes(), rows.PixelBytes());
        out[0] = static_cast<std::uint8_t>(filter);
        ApplyFilter(filter, row, above, rows.Bytes(), rows.PixelBytes(), out + 1);
        // The row stays where it is; what was put together in `current`
        // becomes `previous`, and the other buffer takes the next row.
        current.swap(previous);
        above = row;
    }
    return above;
}

// A slice compressed as one IDAT chunk: its length and type, its data (the
// zlib header first in the first slice) and room for the stream's check
// value and the CRC, which are written with it in file order.
struct CompressedSlice {
    std::vector<std::uint8_t> bytes;  // may be longer than what is used
    std::size_t used = 0;             // bytes up to the end of the data
    uLong crc = 0;                    // of the chunk's type and data
    uLong adler = 1;                  // of the slice's filtered bytes
    std::size_t filtered = 0;         // how many those are
};

// One thread's deflate stream and row buffers, kept from slice to slice.
class SliceCompressor {
public:
    explicit SliceCompressor(const RawRows& rows) : mRows(rows), mZeros(rows.Bytes(), 0)
    {
        // With these parameters deflate fails only for want of memory.
        if (deflateInit2(&mStream, kCompressionLevel, Z_DEFLATED, -15, 8, kStrategy) != Z_OK)
            throw std::bad_alloc();
        const std::size_t stride = rows.Bytes() + 1;
        mBatchRows = static_cast<int>(std::max<std::size_t>(1, kBatchBytes / stride));
        mFiltered.resize(static_cast<std::size_t>(mBatchRows) * stride);
    }
    ~SliceCompressor() { deflateEnd(&mStream); }
    SliceCompressor(const SliceCompressor&) = delete;
    SliceCompressor& operator=(const SliceCompressor&) = delete;

    // Rows [first, end) as raw deflate, filtered and compressed a batch at a
    // time while the batch is in the cache. Every slice but the last ends
    // with a sync flush on a byte boundary, the last ends the stream.
    void Compress(int first, int end, CompressedSlice& slice)
    {
        const bool last = end == mRows.Height();
        deflateReset(&mStream);
        slice.used = kChunkHeadBytes;
        slice.adler = 1;
        slice.filtered = 0;
        MakeRoom(slice, sizeof(kZlibHeader));
        std::memcpy(&slice.bytes[4], "IDAT", 4);
        if (first == 0) {
            std::memcpy(&slice.bytes[slice.used], kZlibHeader, sizeof(kZlibHeader));
            slice.used += sizeof(kZlibHeader);
        }
        const std::uint8_t* above = first > 0 ? mRows.Row(first - 1, mPrevious) : mZeros.data();
        for (int y = first; y < end; y += mBatchRows) {
            const int stop = std::min(end, y + mBatchRows);
            above = FilterRows(mRows, y, stop, above, mCurrent, mPrevious, mFiltered.data());
            const std::size_t length = static_cast<std::size_t>(stop - y) * (mRows.Bytes() + 1);
            slice.adler = adler32(slice.adler, mFiltered.data(), static_cast<uInt>(length));
            slice.filtered += length;
            mStream.next_in = mFiltered.data();
            mStream.avail_in = static_cast<uInt>(length);
            Deflate(Z_NO_FLUSH, slice);
        }
        Deflate(last ? Z_FINISH : Z_SYNC_FLUSH, slice);
        slice.crc = crc32(0L, &slice.bytes[4], static_cast<uInt>(slice.used - 4));
        MakeRoom(slice, kChunkTailBytes);
    }

private:
    // Room for `count` bytes after those used; a buffer grows by doubling.
    static void MakeRoom(CompressedSlice& slice, std::size_t count)
    {
        if (slice.bytes.size() < slice.used + count)
            slice.bytes.resize(std::max(2 * slice.bytes.size(), slice.used + count));
    }

    // Runs deflate until it has taken all its input and done `flush`.
    void Deflate(int flush, CompressedSlice& slice)
    {
        for (;;) {
            MakeRoom(slice, kDeflateRoom);
            mStream.next_out = &slice.bytes[slice.used];
            mStream.avail_out = static_cast<uInt>(slice.bytes.size() - slice.used);
            const int result = deflate(&mStream, flush);
            slice.used = slice.bytes.size() - mStream.avail_out;
            // Never for a stream set up as here; stop rather than loop.
            if (result == Z_STREAM_ERROR)
                throw std::bad_alloc();
            const bool done = flush == Z_FINISH ? result == Z_STREAM_END : mStream.avail_out > 0;
            if (done)
                return;
        }
    }

    const RawRows& mRows;
    z_stream mStream{};
    int mBatchRows = 1;
    std::vector<std::uint8_t> mFiltered, mCurrent, mPrevious, mZeros;
};

// The slices in file order. Each thread takes the next slice to compress
// and hands its chunk back; a chunk is written as soon as all before it
// are, by the thread that completes the run, and the buffers of written
// chunks go back to the threads, so that few are ever allocated.
class SliceQueue {
public:
    SliceQueue(int height, int rowsPerSlice, const PngWriter& write)
        : mHeight(height), mRowsPerSlice(rowsPerSlice),
          mSlices(static_cast<std::size_t>((height + rowsPerSlice - 1) / rowsPerSlice)), mWrite(write)
    {
    }

    std::size_t Count() const { return mSlices.size(); }

    // The rows of the next slice to compress; false when none is left or
    // the work stopped.
    bool Take(std::size_t& index, int& first, int& end)
    {
        index = mNext++;
        if (index >= mSlices.size() || mStopped)
            return false;
        first = static_cast<int>(index) * mRowsPerSlice;
        end = std::min(mHeight, first + mRowsPerSlice);
        return true;
    }

    // Takes slice `index` and writes every slice now next in order; leaves
    // in `slice` a written one's buffer to use again, or none.
    void Deliver(std::size_t index, CompressedSlice& slice)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        mSlices[index].slice = std::move(slice);
        mSlices[index].ready = true;
        for (; mWritten < mSlices.size() && mSlices[mWritten].ready && !mStopped; ++mWritten) {
            CompressedSlice& next = mSlices[mWritten].slice;
            if (!WriteSlice(next, mWritten + 1 == mSlices.size()))
                StopLocked(PngEncoding::WriteFailed);
            mSpent.push_back(std::move(next.bytes));
        }
        slice = CompressedSlice{};
        if (!mSpent.empty()) {
            slice.bytes = std::move(mSpent.back());
            mSpent.pop_back();
        }
    }

    // Stops the work: no slice is taken or written after.
    void Stop(PngEncoding why)
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        StopLocked(why);
    }

    // Written when every slice was.
    PngEncoding Outcome()
    {
        const std::lock_guard<std::mutex> lock(mMutex);
        return mWritten == mSlices.size() ? PngEncoding::Written : mOutcome;
    }

private:
    struct Entry {
        CompressedSlice slice;
        bool ready = false;
    };

    void StopLocked(PngEncoding why)
    {
        if (!mStopped)
            mOutcome = why;
        mStopped = true;
    }

    // The chunk's length and CRC, and before the CRC of the last slice the
    // check value of the whole stream.
    bool WriteSlice(CompressedSlice& slice, bool last)
    {
        mAdler = adler32_combine(mAdler, slice.adler, static_cast<z_off_t>(slice.filtered));
        if (last) {
            PutBigEndian(&slice.bytes[slice.used], static_cast<std::uint32_t>(mAdler));
            slice.crc = crc32(slice.crc, &slice.bytes[slice.used], 4);
            slice.used += 4;
        }
        PutBigEndian(&slice.bytes[0], static_cast<std::uint32_t>(slice.used - kChunkHeadBytes));
        PutBigEndian(&slice.bytes[slice.used], static_cast<std::uint32_t>(slice.crc));
        return mWrite(slice.bytes.data(), slice.used + 4);
    }

    const int mHeight;
    const int mRowsPerSlice;
    std::atomic<std::size_t> mNext{0};
    std::atomic<bool> mStopped{false};
    std::mutex mMutex;
    std::vector<Entry> mSlices;           // the mutex guards these and below
    std::vector<std::vector<std::uint8_t>> mSpent;
    std::size_t mWritten = 0;
    uLong mAdler = 1;
    PngEncoding mOutcome = PngEncoding::Written;
    const PngWriter& mWrite;
};

// A chunk other than the image data, written whole.
bool WriteChunk(const PngWriter& write, const char type[4], const std::uint8_t* data, std::size_t length)
{
    std::vector<std::uint8_t> chunk(kChunkHeadBytes + length + 4);
    PutBigEndian(&chunk[0], static_cast<std::uint32_t>(length));
    std::memcpy(&chunk[4], type, 4);
    if (length > 0)
        std::memcpy(&chunk[kChunkHeadBytes], data, length);
    const uLong crc = crc32(0L, &chunk[4], static_cast<uInt>(length + 4));
    PutBigEndian(&chunk[kChunkHeadBytes + length], static_cast<std::uint32_t>(crc));
    return write(chunk.data(), chunk.size());
}

// The signature and the header chunk: the size, 8-bit samples of RGB or
// RGBA, the format's one compression and filter method, no interlacing.
bool WriteHeader(const PngWriter& write, const Picture& picture)
{
    std::uint8_t header[13] = {};
    PutBigEndian(&header[0], static_cast<std::uint32_t>(picture.Width()));
    PutBigEndian(&header[4], static_cast<std::uint32_t>(picture.Height()));
    header[8] = 8;
    header[9] = picture.HasAlpha() ? 6 : 2;
    return write(kSignature, sizeof(kSignature)) && WriteChunk(write, "IHDR", header, sizeof(header));
}

}  // namespace

PngEncoding EncodePng(const Picture& picture, int threads, const PngWriter& write, const std::vector<PngChunk>& chunks)
try {
    if (picture.Height() < 1)
        return PngEncoding::OutOfMemory;
    if (!WriteHeader(write, picture))
        return PngEncoding::WriteFailed;
    for (const PngChunk& chunk : chunks)
        if (!WriteChunk(write, chunk.type, chunk.data.data(), chunk.data.size()))
            return PngEncoding::WriteFailed;
    const RawRows rows(picture);
    const int rowsPerSlice = static_cast<int>(std::max<std::size_t>(1, kSliceBytes / (rows.Bytes() + 1)));
    SliceQueue queue(picture.Height(), rowsPerSlice, write);
    // One worker a thread, which keeps its compressor from slice to slice.
    const std::size_t workers = std::min<std::size_t>(static_cast<std::size_t>(std::max(threads, 1)), queue.Count());
    RunParallel(workers, static_cast<int>(workers), [&](std::size_t) {
        try {
            SliceCompressor compressor(rows);
            CompressedSlice slice;
            std::size_t index = 0;
            int first = 0, end = 0;
            while (queue.Take(index, first, end)) {
                compressor.Compress(first, end, slice);
                queue.Deliver(index, slice);
            }
        } catch (const std::bad_alloc&) {
            queue.Stop(PngEncoding::OutOfMemory);
        }
    });
    const PngEncoding outcome = queue.Outcome();
    if (outcome != PngEncoding::Written)
        return outcome;
    return WriteChunk(write, "IEND", nullptr, 0) ? PngEncoding::Written : PngEncoding::WriteFailed;
} catch (const std::bad_alloc&) {
    return PngEncoding::OutOfMemory;
}

}  // namespace cli
