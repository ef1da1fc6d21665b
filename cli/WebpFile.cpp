#include "cli/WebpFile.h"

#include "cli/CancelSignal.h"
#include "cli/WebpMetadata.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

#include <webp/decode.h>
#include <webp/demux.h>
#include <webp/encode.h>

namespace cli {
namespace {

// The first read holds any file's headers: libwebp finds the size and the
// kind of a file in its first chunks.
constexpr std::size_t kHeaderBytes = 64 * 1024;
// The file is handed to the decoder in pieces of this size, between which
// a cancel is seen.
constexpr std::size_t kPieceBytes = 1024 * 1024;
// The rows decoded on their own before the picture is allocated.
constexpr int kTrialRows = 16;
// What libwebp's lossless preset 6 is, the one its command-line encoder
// uses: a middle way between time and size.
constexpr int kLosslessEffort = 6;
constexpr int kRgbChannels = 3;
constexpr int kRgbaChannels = 4;

std::string Damaged(const std::string& path, const std::string& reason)
{
    return path + " is not a complete, undamaged WebP image (" + reason + ").";
}

const char* DecodeProblem(VP8StatusCode code)
{
    switch (code) {
    case VP8_STATUS_OUT_OF_MEMORY: return "not enough memory";
    case VP8_STATUS_UNSUPPORTED_FEATURE: return "a feature libwebp does not decode";
    case VP8_STATUS_NOT_ENOUGH_DATA: return "the file ends early";
    default: return "its data is damaged";
    }
}

// Appends up to `count` more bytes of the file to `bytes`; false on a read
// error.
bool ReadMore(std::FILE* file, std::size_t count, std::vector<std::uint8_t>& bytes)
{
    const std::size_t had = bytes.size();
    bytes.resize(had + count);
    const std::size_t got = std::fread(bytes.data() + had, 1, count, file);
    bytes.resize(had + got);
    return !std::ferror(file);
}

Status ReadError(const std::string& path)
{
    return CancelRequested() ? Status::Cancelled()
                             : Status::Failed("cannot read " + path + ": " + std::strerror(errno) + ".");
}

// Moves RGBA pixels, `width` × `height` of them at the start of the
// picture's colour (which has room for them), into straight RGB and the
// alpha plane, in place: pixel i moves down from 4i to 3i.
void SplitRgbaInPlace(Picture& picture)
{
    std::vector<std::uint8_t>& pixels = picture.color.pixels;
    const std::size_t count = static_cast<std::size_t>(picture.Width()) * picture.Height();
    picture.alpha.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        picture.alpha[i] = pixels[i * 4 + 3];
        std::memmove(&pixels[i * 3], &pixels[i * 4], 3);
    }
    pixels.resize(count * kRgbChannels);
}

// Decodes the first rows that the file's first bytes hold, on their own:
// libwebp decodes no further than a crop's last row, into a buffer of the
// crop's size. A file whose headers or first rows are damaged is so refused
// before the picture's memory is taken. (Any number of rows can be all but
// free in a lossless file, so no ratio of pixels to bytes bounds a WebP as
// it bounds the other formats.)
Status TryFirstRows(const std::string& path, const std::vector<std::uint8_t>& head, const WebPBitstreamFeatures& features)
{
    WebPDecoderConfig config;
    if (!WebPInitDecoderConfig(&config))
        return Status::Failed("the WebP library does not match the one Corvelle was built with.");
    config.options.use_cropping = 1;
    config.options.crop_width = features.width;
    config.options.crop_height = std::min(features.height, kTrialRows);
    config.output.colorspace = MODE_RGB;
    std::unique_ptr<WebPIDecoder, decltype(&WebPIDelete)> decoder(WebPIDecode(nullptr, 0, &config), WebPIDelete);
    if (!decoder)
        return Status::Failed("not enough memory to read " + path + ".");
    const VP8StatusCode code = WebPIAppend(decoder.get(), head.data(), head.size());
    decoder.reset();
    WebPFreeDecBuffer(&config.output);
    if (code != VP8_STATUS_OK && code != VP8_STATUS_SUSPENDED)
        return Status::Failed(Damaged(path, DecodeProblem(code)));
    return Status::Ok();
}

// A still image, fed to the incremental decoder piece by piece, straight
// into the picture's colour (RGBA first, when the file has alpha, and then
// split in place, so that no second copy of the picture is made).
Status DecodeStill(std::FILE* file, const std::string& path, const std::vector<std::uint8_t>& head,
                   const WebPBitstreamFeatures& features, Picture& picture)
{
    const std::size_t pixels = static_cast<std::size_t>(features.width) * features.height;
    const int channels = features.has_alpha ? kRgbaChannels : kRgbChannels;
    picture.color = filterhost::RgbImage(features.width, features.height);
    picture.color.pixels.resize(pixels * channels);
    WebPDecBuffer output;
    WebPInitDecBuffer(&output);
    output.colorspace = features.has_alpha ? MODE_RGBA : MODE_RGB;
    output.is_external_memory = 1;
    output.u.RGBA.rgba = picture.color.pixels.data();
    output.u.RGBA.stride = features.width * channels;
    output.u.RGBA.size = picture.color.pixels.size();
    std::unique_ptr<WebPIDecoder, decltype(&WebPIDelete)> decoder(WebPINewDecoder(&output), WebPIDelete);
    if (!decoder)
        return Status::Failed("not enough memory to read " + path + ".");
    VP8StatusCode code = WebPIAppend(decoder.get(), head.data(), head.size());
    std::vector<std::uint8_t> piece;
    while (code == VP8_STATUS_SUSPENDED) {
        if (CancelRequested())
            return Status::Cancelled();
        piece.clear();
        if (!ReadMore(file, kPieceBytes, piece))
            return ReadError(path);
        if (piece.empty())
            return Status::Failed(Damaged(path, "the file ends early"));
        code = WebPIAppend(decoder.get(), piece.data(), piece.size());
    }
    if (code != VP8_STATUS_OK)
        return Status::Failed(Damaged(path, DecodeProblem(code)));
    if (features.has_alpha)
        SplitRgbaInPlace(picture);
    return Status::Ok();
}

struct AnimationCloser {
    void operator()(WebPAnimDecoder* decoder) const { WebPAnimDecoderDelete(decoder); }
};

// An animation's first frame, as libwebp composes it on the canvas, with a
// note that the others are left out.
Status DecodeFirstFrame(std::FILE* file, const std::string& path, std::vector<std::uint8_t>& bytes,
                        const WebPBitstreamFeatures& features, Picture& picture)
{
    while (!std::feof(file)) {
        if (CancelRequested())
            return Status::Cancelled();
        if (!ReadMore(file, kPieceBytes, bytes))
            return ReadError(path);
    }
    WebPAnimDecoderOptions options;
    if (!WebPAnimDecoderOptionsInit(&options))
        return Status::Failed("the WebP library does not match the one Corvelle was built with.");
    options.color_mode = MODE_RGBA;
    options.use_threads = 0;
    const WebPData data{bytes.data(), bytes.size()};
    std::unique_ptr<WebPAnimDecoder, AnimationCloser> decoder(WebPAnimDecoderNew(&data, &options));
    WebPAnimInfo info{};
    std::uint8_t* canvas = nullptr;
    int timestamp = 0;
    if (!decoder || !WebPAnimDecoderGetInfo(decoder.get(), &info) || info.canvas_width != std::uint32_t(features.width)
        || info.canvas_height != std::uint32_t(features.height)
        || !WebPAnimDecoderGetNext(decoder.get(), &canvas, &timestamp))
        return Status::Failed(Damaged(path, "its first frame cannot be decoded"));
    const std::size_t pixels = static_cast<std::size_t>(features.width) * features.height;
    picture.color = filterhost::RgbImage(features.width, features.height);
    picture.color.pixels.assign(canvas, canvas + pixels * kRgbaChannels);
    SplitRgbaInPlace(picture);
    if (!features.has_alpha)
        picture.alpha.clear();
    if (info.frame_count > 1)
        Complain("note: " + path + " holds " + std::to_string(info.frame_count)
                 + " frames; Corvelle paints the first.");
    return Status::Ok();
}

// ---- Writing --------------------------------------------------------------

int ContinueUnlessCancelled(int, const WebPPicture*)
{
    return CancelRequested() ? 0 : 1;
}

const char* EncodeProblem(WebPEncodingError error)
{
    switch (error) {
    case VP8_ENC_ERROR_OUT_OF_MEMORY:
    case VP8_ENC_ERROR_BITSTREAM_OUT_OF_MEMORY: return "not enough memory";
    case VP8_ENC_ERROR_BAD_DIMENSION: return "WebP holds at most 16383 pixels a side";
    case VP8_ENC_ERROR_FILE_TOO_BIG: return "the image is too large for a WebP file";
    default: return "the WebP encoder failed";
    }
}

// The picture as libwebp's ARGB words, which both encoders start from.
void FillArgb(const Picture& picture, WebPPicture& target)
{
    const int width = picture.Width();
    for (int y = 0; y < picture.Height(); ++y) {
        const std::uint8_t* rgb = picture.color.Pixel(0, y);
        const std::uint8_t* alpha = picture.HasAlpha() ? &picture.alpha[static_cast<std::size_t>(y) * width] : nullptr;
        std::uint32_t* argb = target.argb + static_cast<std::size_t>(y) * target.argb_stride;
        for (int x = 0; x < width; ++x)
            argb[x] = std::uint32_t{alpha ? alpha[x] : 255u} << 24 | std::uint32_t{rgb[x * 3]} << 16
                    | std::uint32_t{rgb[x * 3 + 1]} << 8 | rgb[x * 3 + 2];
    }
}

struct PictureFreer {
    void operator()(WebPPicture* picture) const { WebPPictureFree(picture); }
};
struct MemoryWriterFreer {
    void operator()(WebPMemoryWriter* writer) const { WebPMemoryWriterClear(writer); }
};

bool ConfigureEncoder(WebPConfig& config, WebpCompression compression, int quality)
{
    if (!WebPConfigInit(&config))
        return false;
    if (compression == WebpCompression::Lossless) {
        if (!WebPConfigLosslessPreset(&config, kLosslessEffort))
            return false;
        config.exact = 1;  // the colour under transparent pixels is kept
    } else {
        config.quality = static_cast<float>(quality);
    }
    return WebPValidateConfig(&config) != 0;
}

}  // namespace

Status ReadWebp(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture)
{
    if (fseeko(file, 0, SEEK_SET) != 0)
        return Status::Failed("cannot read " + path + " from its start: " + std::strerror(errno) + ".");
    std::vector<std::uint8_t> head;
    if (!ReadMore(file, kHeaderBytes, head))
        return ReadError(path);
    WebPBitstreamFeatures features;
    const VP8StatusCode code = WebPGetFeatures(head.data(), head.size(), &features);
    if (code != VP8_STATUS_OK)
        return CancelRequested() ? Status::Cancelled() : Status::Failed(Damaged(path, DecodeProblem(code)));
    CLI_TRY(CheckImageSize(path, features.width, features.height, limits));
    if (!features.has_animation)
        CLI_TRY(TryFirstRows(path, head, features));
    Status status = features.has_animation ? DecodeFirstFrame(file, path, head, features, picture)
                                           : DecodeStill(file, path, head, features, picture);
    return CancelRequested() ? Status::Cancelled() : status;
}

Status WriteWebp(std::FILE* file, const Picture& picture, WebpCompression compression, int quality,
                 const PhotoMetadata& metadata)
{
    if (CancelRequested())
        return Status::Cancelled();
    if (picture.Width() > kMaxWebpSide || picture.Height() > kMaxWebpSide)
        return Status::Failed("WebP holds at most 16383 pixels a side.");
    WebPConfig config;
    if (!ConfigureEncoder(config, compression, quality))
        return Status::Failed("the WebP library does not match the one Corvelle was built with.");
    WebPPicture target;
    if (!WebPPictureInit(&target))
        return Status::Failed("the WebP library does not match the one Corvelle was built with.");
    target.use_argb = 1;
    target.width = picture.Width();
    target.height = picture.Height();
    if (!WebPPictureAlloc(&target))
        return Status::Failed("not enough memory to write the WebP image.");
    const std::unique_ptr<WebPPicture, PictureFreer> ownedTarget(&target);
    FillArgb(picture, target);
    WebPMemoryWriter encoded;
    WebPMemoryWriterInit(&encoded);
    const std::unique_ptr<WebPMemoryWriter, MemoryWriterFreer> ownedEncoded(&encoded);
    target.writer = WebPMemoryWrite;
    target.custom_ptr = &encoded;
    target.progress_hook = ContinueUnlessCancelled;
    if (!WebPEncode(&config, &target))
        return target.error_code == VP8_ENC_ERROR_USER_ABORT || CancelRequested()
                 ? Status::Cancelled()
                 : Status::Failed(std::string("cannot encode the WebP image (") + EncodeProblem(target.error_code) + ").");
    const std::vector<std::uint8_t> withMetadata = WithWebpMetadata(encoded.mem, encoded.size, metadata);
    const std::uint8_t* bytes = withMetadata.empty() ? encoded.mem : withMetadata.data();
    const std::size_t size = withMetadata.empty() ? encoded.size : withMetadata.size();
    if (std::fwrite(bytes, 1, size, file) != size)
        return Status::Failed(std::string("cannot write the WebP image (") + std::strerror(errno) + ").");
    return Status::Ok();
}

}  // namespace cli
