#include "cli/PngFile.h"

#include "cli/CancelSignal.h"
#include "cli/ParallelWork.h"
#include "cli/PngEncoder.h"
#include "cli/PngMetadata.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include <png.h>

namespace cli {
namespace {

// The ancillary chunks the tool has no use for (texts, colour profiles and
// spaces, times, sizes, suggested palettes). libpng passes over them without
// keeping them, where it would otherwise allocate the length a chunk claims,
// however short the file. Their CRCs are still checked.
constexpr png_byte kUnusedChunks[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                     "sBIT\0sCAL\0sPLT\0sRGB\0sTER\0tEXt\0tIME\0zTXt";
constexpr int kUnusedChunkCount = sizeof(kUnusedChunks) / 5;
constexpr int kRgbaChannels = 4;
// Deflate codes a run of 258 bytes in two bits at best, so the filtered
// rows of an image take at least 1/1032 of their bytes in the file.
constexpr std::uint64_t kMostDeflateRatio = 1032;

// What libpng reports and what a read needs across its error jumps. It lives
// in the frame that calls setjmp, so that a jump skips no destructor.
struct PngSession {
    std::FILE* file = nullptr;
    std::string problem;  // the first error or warning
    std::vector<std::uint8_t> rows;
};

PngSession& SessionOf(png_structp png)
{
    return *static_cast<PngSession*>(png_get_error_ptr(png));
}

void OnError(png_structp png, png_const_charp message)
{
    PngSession& session = SessionOf(png);
    if (session.problem.empty())
        session.problem = message;
    png_longjmp(png, 1);
}

void OnWarning(png_structp png, png_const_charp message)
{
    PngSession& session = SessionOf(png);
    if (session.problem.empty())
        session.problem = message;
}

void ReadData(png_structp png, png_bytep data, std::size_t length)
{
    std::FILE* file = static_cast<PngSession*>(png_get_io_ptr(png))->file;
    if (std::fread(data, 1, length, file) == length)
        return;
    png_error(png, std::ferror(file) ? std::strerror(errno) : "the file ends early");
}

// Makes libpng deliver 8-bit RGB or RGBA rows, whatever the file holds.
void RequestRgb(png_structp png)
{
    png_set_expand(png);    // palette to RGB, low-bit grey to 8 bits, tRNS to alpha
    png_set_scale_16(png);  // 16 bits to 8, rounded
    png_set_gray_to_rgb(png);
}

void SplitAlpha(const std::uint8_t* rgba, int width, std::uint8_t* rgb, std::uint8_t* alpha)
{
    for (int x = 0; x < width; ++x) {
        std::memcpy(rgb + x * 3, rgba + x * 4, 3);
        alpha[x] = rgba[x * 4 + 3];
    }
}

// The rows after png_read_update_info. RGB rows go straight into the
// picture (an interlaced image's passes fill them in place); RGBA rows go
// through one row, or the whole image when interlaced, and are split.
Status ReadRows(png_structp png, png_infop info, PngSession& session, Picture& picture)
{
    const int width = picture.Width();
    const int height = picture.Height();
    const int passes = png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const bool hasAlpha = png_get_channels(png, info) == kRgbaChannels;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * kRgbaChannels;
    if (hasAlpha) {
        picture.alpha.assign(static_cast<std::size_t>(width) * height, 0);
        session.rows.assign(passes > 1 ? rowBytes * height : rowBytes, 0);
    }
    for (int pass = 0; pass < passes; ++pass)
        for (int y = 0; y < height; ++y) {
            if (CancelRequested())
                return Status::Cancelled();
            std::uint8_t* row = !hasAlpha     ? picture.color.Pixel(0, y)
                                : passes > 1  ? &session.rows[rowBytes * y]
                                              : session.rows.data();
            png_read_row(png, row, nullptr);
            if (hasAlpha && passes == 1)
                SplitAlpha(row, width, picture.color.Pixel(0, y), &picture.alpha[static_cast<std::size_t>(y) * width]);
        }
    if (hasAlpha && passes > 1)
        for (int y = 0; y < height; ++y)
            SplitAlpha(&session.rows[rowBytes * y], width, picture.color.Pixel(0, y),
                       &picture.alpha[static_cast<std::size_t>(y) * width]);
    png_read_end(png, nullptr);
    return Status::Ok();
}

Status ReadImageData(png_structp png, png_infop info, PngSession& session, const std::string& path,
                     const ImageLimits& limits, Picture& picture)
{
    png_read_info(png, info);
    const std::int64_t width = png_get_image_width(png, info);
    const std::int64_t height = png_get_image_height(png, info);
    CLI_TRY(CheckImageSize(path, width, height, limits));
    const std::uint64_t bits = static_cast<std::uint64_t>(png_get_channels(png, info)) * png_get_bit_depth(png, info);
    const std::uint64_t dataBytes = (static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height) * bits + 7) / 8;
    CLI_TRY(CheckFileHoldsPicture(path, width, height, dataBytes / kMostDeflateRatio, FileBytes(session.file)));
    RequestRgb(png);
    picture.color = filterhost::RgbImage(static_cast<int>(width), static_cast<int>(height));
    return ReadRows(png, info, session, picture);
}

}  // namespace

Status ReadPng(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture)
{
    PngSession session;
    session.file = file;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &session, OnError, OnWarning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return Status::Failed("not enough memory to read " + path + ".");
    }
    Status status = Status::Ok();
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &session, ReadData);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, kUnusedChunks, kUnusedChunkCount);
        status = ReadImageData(png, info, session, path, limits, picture);
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (CancelRequested())
        return Status::Cancelled();
    if (!session.problem.empty())
        return Status::Failed(path + " is not a complete, undamaged PNG image (" + session.problem + ").");
    return status;
}

Status WritePng(std::FILE* file, const Picture& picture, const PhotoMetadata& metadata)
{
    if (CancelRequested())
        return Status::Cancelled();
    int writeError = 0;
    auto writeBytes = [&](const std::uint8_t* bytes, std::size_t count) {
        if (std::fwrite(bytes, 1, count, file) == count)
            return true;
        writeError = errno;
        return false;
    };
    const PngEncoding encoding = EncodePng(picture, WorkThreads(), writeBytes, MetadataChunks(metadata));
    if (CancelRequested())
        return Status::Cancelled();
    if (encoding == PngEncoding::OutOfMemory)
        return Status::Failed("not enough memory to write the PNG image.");
    if (encoding == PngEncoding::WriteFailed)
        return Status::Failed(std::string("cannot write the PNG image (") + std::strerror(writeError) + ").");
    return Status::Ok();
}

}  // namespace cli
