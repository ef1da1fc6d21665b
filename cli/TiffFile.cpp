#include "cli/TiffFile.h"

#include "cli/CancelSignal.h"
#include "cli/Status.h"

#include <algorithm>
#include <cerrno>
#include <cstdarg>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <tiffio.h>

namespace cli {
namespace {

// How much smaller than its pixels a compressed file can be. Deflate never
// packs more than about 1032 bytes into one, and other codecs on photos far
// less; LZW, whose strings grow by one byte a code, reaches about 1365 on a
// picture of one colour. A file that claims more pixels than that is damaged
// or made to take memory, and is refused before anything is allocated.
constexpr std::uint64_t kMaxCompressionRatio = 1100;
constexpr std::uint64_t kMaxLzwRatio = 1400;

// The writer's strips hold about this many bytes of pixels: large enough
// that the compressor finds its patterns, small enough for any reader.
constexpr std::uint64_t kStripBytes = 256 * 1024;
// Past this the pixels alone could pass the 4 GB that classic TIFF
// addresses, and the file is written as BigTIFF.
constexpr std::uint64_t kClassicTiffBytes = std::uint64_t{2} << 30;
// A tile is at most this side or the image's, and this area or four times
// the image's: the buffers of a row of tiles stay near the picture's size
// whatever a header claims.
constexpr std::uint32_t kMaxTileSideBeyondImage = 1024;
constexpr std::uint64_t kMaxTileAreaBeyondImage = 1024 * 1024;
constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;
constexpr int kCmykChannels = 4;
// The most samples a pixel has in a layout the reader converts itself
// (colour, alpha and a few extra channels); more go to libtiff's RGBA.
constexpr int kMaxOwnSamples = 8;

// What libtiff reports during one read or write.
struct TiffSession {
    std::FILE* file = nullptr;
    std::string problem;  // the first error
};

std::FILE* FileOf(thandle_t handle)
{
    return static_cast<TiffSession*>(handle)->file;
}

tmsize_t ReadBytes(thandle_t handle, void* data, tmsize_t size)
{
    const std::size_t got = std::fread(data, 1, static_cast<std::size_t>(size), FileOf(handle));
    return std::ferror(FileOf(handle)) ? -1 : static_cast<tmsize_t>(got);
}

tmsize_t WriteBytes(thandle_t handle, void* data, tmsize_t size)
{
    const std::size_t put = std::fwrite(data, 1, static_cast<std::size_t>(size), FileOf(handle));
    return put == static_cast<std::size_t>(size) ? size : -1;
}

toff_t SeekTo(thandle_t handle, toff_t offset, int whence)
{
    if (offset > static_cast<toff_t>(INT64_MAX) || fseeko(FileOf(handle), static_cast<off_t>(offset), whence) != 0)
        return static_cast<toff_t>(-1);
    return static_cast<toff_t>(ftello(FileOf(handle)));
}

// The caller owns the stream.
int LeaveOpen(thandle_t)
{
    return 0;
}

toff_t SizeOf(thandle_t handle)
{
    std::FILE* file = FileOf(handle);
    const off_t here = ftello(file);
    if (here < 0 || fseeko(file, 0, SEEK_END) != 0)
        return 0;
    const off_t size = ftello(file);
    fseeko(file, here, SEEK_SET);
    return size < 0 ? 0 : static_cast<toff_t>(size);
}

int MapNothing(thandle_t, void**, toff_t*)
{
    return 0;
}

void UnmapNothing(thandle_t, void*, toff_t) {}

// libtiff's message on one line: line breaks, other control characters and
// the indentation after them become single spaces.
std::string OneLine(const char* message)
{
    std::string line;
    for (const char* c = message; *c; ++c) {
        const bool blank = static_cast<unsigned char>(*c) <= ' ' || *c == '\x7f';
        if (!blank)
            line += *c;
        else if (!line.empty() && line.back() != ' ')
            line += ' ';
    }
    while (!line.empty() && line.back() == ' ')
        line.pop_back();
    return line;
}

int KeepFirstError(TIFF*, void* session, const char*, const char* format, va_list arguments)
{
    std::string& problem = static_cast<TiffSession*>(session)->problem;
    if (problem.empty()) {
        char message[512];
        std::vsnprintf(message, sizeof message, format, arguments);
        problem = OneLine(message);
    }
    return 1;  // handled: nothing reaches standard error
}

int IgnoreWarning(TIFF*, void*, const char*, const char*, va_list)
{
    return 1;
}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};
using TiffHandle = std::unique_ptr<TIFF, TiffCloser>;

// Opens `session.file` in `mode` ("r", "w", "w8"). libtiff's process-wide
// handlers, which print on standard error, are silenced once: the few calls
// that do not go through a handle's own handlers have no file to name.
TiffHandle Open(const char* mode, TiffSession& session)
{
    static std::once_flag silenced;
    std::call_once(silenced, [] {
        TIFFSetErrorHandler(nullptr);
        TIFFSetWarningHandler(nullptr);
    });
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    if (!options)
        return nullptr;
    TIFFOpenOptionsSetErrorHandlerExtR(options, KeepFirstError, &session);
    TIFFOpenOptionsSetWarningHandlerExtR(options, IgnoreWarning, &session);
    TIFF* tiff = TIFFClientOpenExt("image", mode, &session, ReadBytes, WriteBytes, SeekTo, LeaveOpen, SizeOf,
                                   MapNothing, UnmapNothing, options);
    TIFFOpenOptionsFree(options);
    return TiffHandle(tiff);
}

std::string Damaged(const std::string& path, const TiffSession& session)
{
    const std::string reason = session.problem.empty() ? "the file ends early" : session.problem;
    return path + " is not a complete, undamaged TIFF image (" + reason + ").";
}

// ---- Reading --------------------------------------------------------------

enum class AlphaKind { None, Straight, Premultiplied };

// A layout the reader converts itself: 8- or 16-bit unsigned samples, all
// of a pixel's samples together, grey, RGB or CMYK first and then any extra
// ones.
struct SampleLayout {
    int bits = 8;
    int samples = 1;        // per pixel
    int colorChannels = 1;  // 1 grey, 3 RGB, 4 CMYK
    bool whiteIsZero = false;
    AlphaKind alpha = AlphaKind::None;
};

std::uint16_t Field16(TIFF* tiff, ttag_t tag)
{
    std::uint16_t value = 0;
    TIFFGetFieldDefaulted(tiff, tag, &value);
    return value;
}

AlphaKind AlphaOf(TIFF* tiff, const SampleLayout& layout)
{
    std::uint16_t count = 0;
    const std::uint16_t* kinds = nullptr;
    if (layout.samples <= layout.colorChannels || !TIFFGetFieldDefaulted(tiff, TIFFTAG_EXTRASAMPLES, &count, &kinds)
        || count == 0 || !kinds)
        return AlphaKind::None;
    if (kinds[0] == EXTRASAMPLE_ASSOCALPHA)
        return AlphaKind::Premultiplied;
    return kinds[0] == EXTRASAMPLE_UNASSALPHA ? AlphaKind::Straight : AlphaKind::None;
}

// Whether the page is one the reader converts itself; the rest goes through
// libtiff's RGBA conversion.
bool DescribeLayout(TIFF* tiff, SampleLayout& layout)
{
    layout.bits = Field16(tiff, TIFFTAG_BITSPERSAMPLE);
    layout.samples = Field16(tiff, TIFFTAG_SAMPLESPERPIXEL);
    std::uint16_t photometric = 0;
    if (!TIFFGetField(tiff, TIFFTAG_PHOTOMETRIC, &photometric))
        return false;
    if (Field16(tiff, TIFFTAG_PLANARCONFIG) != PLANARCONFIG_CONTIG
        || Field16(tiff, TIFFTAG_SAMPLEFORMAT) != SAMPLEFORMAT_UINT || (layout.bits != 8 && layout.bits != 16)
        || layout.samples > kMaxOwnSamples)
        return false;
    // JPEG-compressed YCbCr: libjpeg delivers RGB.
    if (photometric == PHOTOMETRIC_YCBCR && Field16(tiff, TIFFTAG_COMPRESSION) == COMPRESSION_JPEG
        && layout.bits == 8) {
        TIFFSetField(tiff, TIFFTAG_JPEGCOLORMODE, JPEGCOLORMODE_RGB);
        photometric = PHOTOMETRIC_RGB;
    }
    if (photometric == PHOTOMETRIC_MINISBLACK || photometric == PHOTOMETRIC_MINISWHITE)
        layout.colorChannels = 1;
    else if (photometric == PHOTOMETRIC_RGB)
        layout.colorChannels = kRgbChannels;
    else if (photometric == PHOTOMETRIC_SEPARATED && Field16(tiff, TIFFTAG_INKSET) == INKSET_CMYK)
        layout.colorChannels = kCmykChannels;
    else
        return false;
    layout.whiteIsZero = photometric == PHOTOMETRIC_MINISWHITE;
    if (layout.samples < layout.colorChannels)
        return false;
    layout.alpha = AlphaOf(tiff, layout);
    return true;
}

// 16 bits to 8, rounded to nearest as libpng's png_set_scale_16 does.
std::uint8_t EightBits(std::uint32_t value, int bits)
{
    return static_cast<std::uint8_t>(bits == 8 ? value : (value * 255u + 32767u) / 65535u);
}

std::uint32_t SampleAt(const std::uint8_t* row, std::size_t index, int bits)
{
    if (bits == 8)
        return row[index];
    std::uint16_t value;
    std::memcpy(&value, row + index * 2, sizeof value);
    return value;
}

// Red, green or blue (`channel`) of the pixel whose samples start at
// `first`, at the file's depth: grey, RGB, or CMYK inks (0 is no ink)
// taken off white, as the JPEG reader takes them.
std::uint32_t ColorSample(const SampleLayout& layout, const std::uint8_t* samples, std::size_t first, int channel)
{
    const std::uint32_t full = layout.bits == 8 ? 255u : 65535u;
    if (layout.colorChannels == kCmykChannels) {
        const std::uint32_t ink = SampleAt(samples, first + channel, layout.bits);
        const std::uint32_t black = SampleAt(samples, first + 3, layout.bits);
        return static_cast<std::uint32_t>((std::uint64_t{full - ink} * (full - black) + full / 2) / full);
    }
    const std::uint32_t value = SampleAt(samples, first + (layout.colorChannels == 1 ? 0 : channel), layout.bits);
    return layout.whiteIsZero ? full - value : value;
}

// One row of samples in `layout` into the picture's row `y`. Premultiplied
// colour is divided by its alpha at the file's depth, before rounding.
void ConvertRow(const SampleLayout& layout, const std::uint8_t* samples, Picture& picture, int y)
{
    const int width = picture.Width();
    const std::uint32_t full = layout.bits == 8 ? 255u : 65535u;
    std::uint8_t* rgb = picture.color.Pixel(0, y);
    std::uint8_t* alpha = picture.HasAlpha() ? &picture.alpha[static_cast<std::size_t>(y) * width] : nullptr;
    for (int x = 0; x < width; ++x) {
        const std::size_t first = static_cast<std::size_t>(x) * layout.samples;
        const std::uint32_t opacity =
            layout.alpha == AlphaKind::None ? full : SampleAt(samples, first + layout.colorChannels, layout.bits);
        for (int c = 0; c < kRgbChannels; ++c) {
            std::uint32_t value = ColorSample(layout, samples, first, c);
            if (layout.alpha == AlphaKind::Premultiplied && opacity > 0)
                value = static_cast<std::uint32_t>(
                    std::min<std::uint64_t>(full, (std::uint64_t{value} * full + opacity / 2) / opacity));
            rgb[x * 3 + c] = EightBits(value, layout.bits);
        }
        if (alpha)
            alpha[x] = EightBits(opacity, layout.bits);
    }
}

Status ReadFailed(const std::string& path, const TiffSession& session)
{
    return CancelRequested() ? Status::Cancelled() : Status::Failed(Damaged(path, session));
}

Status ReadStrips(TIFF* tiff, const SampleLayout& layout, const std::string& path, TiffSession& session,
                  Picture& picture)
{
    const std::size_t rowBytes = static_cast<std::size_t>(picture.Width()) * layout.samples * (layout.bits / 8);
    if (TIFFScanlineSize64(tiff) < rowBytes)
        return Status::Failed(Damaged(path, session));
    std::vector<std::uint8_t> row(TIFFScanlineSize64(tiff));
    for (int y = 0; y < picture.Height(); ++y) {
        if (CancelRequested())
            return Status::Cancelled();
        if (TIFFReadScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
            return ReadFailed(path, session);
        ConvertRow(layout, row.data(), picture, y);
    }
    return Status::Ok();
}

// A row of tiles at a time: each tile is decoded and its rows put in place
// in a band as wide as the image, which is then converted row by row.
Status ReadTiles(TIFF* tiff, const SampleLayout& layout, const std::string& path, TiffSession& session,
                 Picture& picture)
{
    std::uint32_t tileWidth = 0, tileHeight = 0;
    TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth);
    TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileHeight);
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    if (tileWidth == 0 || tileHeight == 0 || tileWidth > std::max(width, kMaxTileSideBeyondImage)
        || tileHeight > std::max(height, kMaxTileSideBeyondImage)
        || std::uint64_t{tileWidth} * tileHeight > std::max(std::uint64_t{4} * width * height, kMaxTileAreaBeyondImage))
        return Status::Failed(path + " is not an undamaged TIFF image (its tiles are larger than the image).");
    const std::size_t pixelBytes = static_cast<std::size_t>(layout.samples) * (layout.bits / 8);
    const std::size_t tileRowBytes = tileWidth * pixelBytes;
    if (static_cast<std::uint64_t>(TIFFTileSize64(tiff)) < tileRowBytes * tileHeight)
        return Status::Failed(Damaged(path, session));
    std::vector<std::uint8_t> tile(static_cast<std::size_t>(TIFFTileSize64(tiff)));
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * pixelBytes * tileHeight);
    const std::size_t bandRowBytes = static_cast<std::size_t>(width) * pixelBytes;
    for (std::uint32_t top = 0; top < height; top += tileHeight) {
        const std::uint32_t rows = std::min(tileHeight, height - top);
        for (std::uint32_t left = 0; left < width; left += tileWidth) {
            if (CancelRequested())
                return Status::Cancelled();
            if (TIFFReadTile(tiff, tile.data(), left, top, 0, 0) < 0)
                return ReadFailed(path, session);
            const std::size_t columnsBytes = std::min(tileWidth, width - left) * pixelBytes;
            for (std::uint32_t r = 0; r < rows; ++r)
                std::memcpy(&band[r * bandRowBytes + left * pixelBytes], &tile[r * tileRowBytes], columnsBytes);
        }
        for (std::uint32_t r = 0; r < rows; ++r)
            ConvertRow(layout, &band[r * bandRowBytes], picture, static_cast<int>(top + r));
    }
    return Status::Ok();
}

// Straight colour from libtiff's RGBA, which is premultiplied whenever the
// image has alpha.
std::uint8_t Unpremultiplied(std::uint32_t value, std::uint32_t alpha)
{
    return alpha == 0 ? 0 : static_cast<std::uint8_t>(std::min<std::uint32_t>(255, (value * 255 + alpha / 2) / alpha));
}

// `rows` rows of libtiff's RGBA words into the picture from row `top` on.
void StoreRgbaRows(const std::vector<std::uint32_t>& raster, std::uint32_t top, std::uint32_t rows, Picture& picture)
{
    const auto width = static_cast<std::uint32_t>(picture.Width());
    for (std::uint32_t r = 0; r < rows; ++r)
        for (std::uint32_t x = 0; x < width; ++x) {
            const std::uint32_t pixel = raster[r * width + x];
            const std::uint32_t alpha = picture.HasAlpha() ? TIFFGetA(pixel) : 255;
            std::uint8_t* rgb = picture.color.Pixel(static_cast<int>(x), static_cast<int>(top + r));
            const std::uint32_t channels[] = {TIFFGetR(pixel), TIFFGetG(pixel), TIFFGetB(pixel)};
            for (int c = 0; c < kRgbChannels; ++c)
                rgb[c] = alpha == 255 ? static_cast<std::uint8_t>(channels[c]) : Unpremultiplied(channels[c], alpha);
            if (picture.HasAlpha())
                picture.alpha[static_cast<std::size_t>(top + r) * width + x] = static_cast<std::uint8_t>(alpha);
        }
}

// Layouts the reader does not convert itself (palette, bilevel and low-bit
// grey, YCbCr, Lab, separate planes, ...) through libtiff's RGBA conversion, a
// strip or a row of tiles at a time. The rows are kept in the order the
// file stores them, as the reader's own conversion keeps them.
Status ReadThroughRgba(TIFF* tiff, const std::string& path, TiffSession& session, Picture& picture)
{
    char message[1024] = {};
    TIFFRGBAImage image{};
    if (!TIFFRGBAImageOK(tiff, message) || !TIFFRGBAImageBegin(&image, tiff, 1, message))
        return Status::Failed(path + " is a TIFF image Corvelle cannot read (" + OneLine(message) + ").");
    image.req_orientation = image.orientation;
    const auto width = static_cast<std::uint32_t>(picture.Width());
    const auto height = static_cast<std::uint32_t>(picture.Height());
    std::uint32_t band = height;
    if (TIFFIsTiled(tiff))
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &band);
    else
        TIFFGetFieldDefaulted(tiff, TIFFTAG_ROWSPERSTRIP, &band);
    band = std::clamp<std::uint32_t>(band, 1, height);
    if (image.alpha != 0)
        picture.alpha.assign(static_cast<std::size_t>(width) * height, 0);
    std::vector<std::uint32_t> raster(static_cast<std::size_t>(width) * band);
    Status status = Status::Ok();
    for (std::uint32_t top = 0; top < height && status.IsOk(); top += band) {
        const std::uint32_t rows = std::min(band, height - top);
        image.row_offset = static_cast<int>(top);
        image.col_offset = 0;
        if (CancelRequested()) {
            status = Status::Cancelled();
        } else if (!TIFFRGBAImageGet(&image, raster.data(), width, rows)) {
            status = ReadFailed(path, session);
        } else {
            StoreRgbaRows(raster, top, rows, picture);
        }
    }
    TIFFRGBAImageEnd(&image);
    return status;
}

// A header that declares more pixels than the file can hold, uncompressed
// or at the best ratio its compression reaches.
Status CheckFileHoldsImage(TIFF* tiff, const std::string& path, std::uint32_t width, std::uint32_t height)
{
    const std::uint64_t sampleBits = static_cast<std::uint64_t>(Field16(tiff, TIFFTAG_SAMPLESPERPIXEL))
                                   * std::max<std::uint16_t>(1, Field16(tiff, TIFFTAG_BITSPERSAMPLE));
    const std::uint64_t pixelBytes = static_cast<std::uint64_t>(width) * height * sampleBits / 8;
    const std::uint64_t fileBytes = TIFFGetSizeProc(tiff)(TIFFClientdata(tiff));
    const std::uint16_t compression = Field16(tiff, TIFFTAG_COMPRESSION);
    const std::uint64_t ratio = compression == COMPRESSION_NONE ? 1
                              : compression == COMPRESSION_LZW  ? kMaxLzwRatio
                                                                : kMaxCompressionRatio;
    if (pixelBytes / ratio <= fileBytes)
        return Status::Ok();
    return Status::Failed(path + " is not an undamaged TIFF image (it declares " + std::to_string(width) + " by "
                          + std::to_string(height) + " pixels, more than its " + std::to_string(fileBytes)
                          + " bytes can hold).");
}

Status ReadFirstPage(TIFF* tiff, const std::string& path, const ImageLimits& limits, TiffSession& session,
                     Picture& picture)
{
    std::uint32_t width = 0, height = 0;
    if (!TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width) || !TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height))
        return Status::Failed(Damaged(path, session));
    CLI_TRY(CheckImageSize(path, width, height, limits));
    CLI_TRY(CheckFileHoldsImage(tiff, path, width, height));
    SampleLayout layout;
    const bool ownLayout = DescribeLayout(tiff, layout);
    picture.color = filterhost::RgbImage(static_cast<int>(width), static_cast<int>(height));
    if (!ownLayout)
        return ReadThroughRgba(tiff, path, session, picture);
    if (layout.alpha != AlphaKind::None)
        picture.alpha.assign(static_cast<std::size_t>(width) * height, 0);
    return TIFFIsTiled(tiff) ? ReadTiles(tiff, layout, path, session, picture)
                             : ReadStrips(tiff, layout, path, session, picture);
}

// ---- Writing --------------------------------------------------------------

void SetWriteFields(TIFF* tiff, const Picture& picture, const PhotoMetadata& metadata, std::uint32_t rowsPerStrip)
{
    const int channels = picture.HasAlpha() ? kRgbaChannels : kRgbChannels;
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<std::uint32_t>(picture.Width()));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<std::uint32_t>(picture.Height()));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, ORIENTATION_TOPLEFT);
    // LZW with the horizontal predictor: lossless, and the compression that
    // every program that opens TIFF files reads.
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_PREDICTOR, PREDICTOR_HORIZONTAL);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, rowsPerStrip);
    if (picture.HasAlpha()) {
        const std::uint16_t kinds[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, kinds);
    }
    if (!metadata.icc.empty())
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<std::uint32_t>(metadata.icc.size()), metadata.icc.data());
}

Status WriteRows(TIFF* tiff, const Picture& picture, TiffSession& session)
{
    const int width = picture.Width();
    const int channels = picture.HasAlpha() ? kRgbaChannels : kRgbChannels;
    std::vector<std::uint8_t> row(static_cast<std::size_t>(width) * channels);
    for (int y = 0; y < picture.Height(); ++y) {
        if (CancelRequested())
            return Status::Cancelled();
        const std::uint8_t* rgb = picture.color.Pixel(0, y);
        if (picture.HasAlpha()) {
            const std::uint8_t* alpha = &picture.alpha[static_cast<std::size_t>(y) * width];
            for (int x = 0; x < width; ++x) {
                std::memcpy(&row[x * 4], rgb + x * 3, 3);
                row[x * 4 + 3] = alpha[x];
            }
        } else {
            std::memcpy(row.data(), rgb, row.size());
        }
        if (TIFFWriteScanline(tiff, row.data(), static_cast<std::uint32_t>(y), 0) < 0)
            return Status::Failed("cannot encode the TIFF image (" + session.problem + ").");
    }
    if (!TIFFWriteDirectory(tiff))
        return Status::Failed("cannot encode the TIFF image (" + session.problem + ").");
    return Status::Ok();
}

}  // namespace

Status ReadTiff(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture)
{
    if (fseeko(file, 0, SEEK_SET) != 0)
        return Status::Failed("cannot read " + path + " from its start: " + std::strerror(errno) + ".");
    TiffSession session;
    session.file = file;
    TiffHandle tiff = Open("rm", session);
    if (!tiff)
        return ReadFailed(path, session);
    Status status = ReadFirstPage(tiff.get(), path, limits, session, picture);
    if (CancelRequested())
        return Status::Cancelled();
    if (!status.IsOk())
        return status;
    if (!session.problem.empty())
        return Status::Failed(Damaged(path, session));
    // Counted once the first page is read: a damaged later page does not
    // keep the first from being painted.
    const tdir_t pages = TIFFNumberOfDirectories(tiff.get());
    if (pages > 1)
        Complain("note: " + path + " holds " + std::to_string(pages) + " pages; Corvelle paints the first.");
    return Status::Ok();
}

Status WriteTiff(std::FILE* file, const Picture& picture, const PhotoMetadata& metadata)
{
    if (CancelRequested())
        return Status::Cancelled();
    const int channels = picture.HasAlpha() ? kRgbaChannels : kRgbChannels;
    const std::uint64_t rowBytes = static_cast<std::uint64_t>(picture.Width()) * channels;
    const std::uint64_t pixelBytes = rowBytes * static_cast<std::uint64_t>(picture.Height());
    TiffSession session;
    session.file = file;
    TiffHandle tiff = Open(pixelBytes > kClassicTiffBytes ? "w8" : "w", session);
    if (!tiff)
        return Status::Failed("cannot encode the TIFF image (" + session.problem + ").");
    SetWriteFields(tiff.get(), picture, metadata, static_cast<std::uint32_t>(std::max<std::uint64_t>(1, kStripBytes / rowBytes)));
    return WriteRows(tiff.get(), picture, session);
}

}  // namespace cli
