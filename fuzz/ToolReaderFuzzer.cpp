// Feeds arbitrary bytes to the tool's readers: as an image file (PNG, JPEG,
// TIFF, WebP or BMP, told apart by its first bytes, as the tool tells them)
// and as a parameter file. Every refusal must be one line; an image that is
// read must have the size and transparency it claims, and (when small
// enough) must write as PNG, TIFF, lossless WebP and BMP and read back to
// the same pixels (JPEG and
// lossy WebP must write and read back to the same size, lossy WebP with the
// same transparency).
//
// Input: one byte choosing the reader (even: image, odd: parameter file),
// then the file's bytes.
#include "bitmaps/dib/DibUtilities.h"
#include "cli/BmpImage.h"
#include "cli/ImageFile.h"
#include "cli/JpegFile.h"
#include "cli/ParameterFile.h"
#include "cli/PngFile.h"
#include "cli/TiffFile.h"
#include "cli/WebpFile.h"
#include "fuzz/FuzzDirectory.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Small enough that no input makes a target allocate much.
constexpr cli::ImageLimits kLimits{1 << 20, true};
// Pictures up to this size go through the writers too. Tiny TIFF and WebP
// files declare pictures of up to kLimits that read at once; writing them
// all (the PNG encoder's filter choice under the sanitizers, the WebP
// encoders) took seconds an input.
constexpr std::size_t kMaxRoundTripPixels = 1 << 16;

void Check(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckOneLine(const cli::Status& status)
{
    Check(status.Message().find('\n') == std::string::npos);
}

const std::string& InputPath()
{
    static const std::string path = FuzzDirectory("ToolReaderFuzzer") + "/input";
    return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    Check(file != nullptr);
    Check(size == 0 || std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
}

// Writes the picture with `write` into a file and reads it back with `read`.
// A file, not a memory stream: the TIFF writer seeks back over what it
// wrote, and a memory stream's size ends where its last write did.
template <typename Write, typename Read>
cli::Picture RoundTrip(const cli::Picture& picture, Write write, Read read)
{
    static const std::string path = FuzzDirectory("ToolReaderFuzzer") + "/round-trip";
    std::FILE* out = std::fopen(path.c_str(), "wb");
    Check(out != nullptr);
    Check(write(out, picture).IsOk());
    Check(std::fclose(out) == 0);
    std::FILE* in = std::fopen(path.c_str(), "rb");
    Check(in != nullptr);
    cli::Picture again;
    Check(read(in, "again", kLimits, again).IsOk());
    std::fclose(in);
    return again;
}

// The same transparency, where none is the same as all opaque: WebP keeps
// no alpha for a picture that is opaque throughout.
bool SameTransparency(const cli::Picture& again, const cli::Picture& picture)
{
    const auto opaque = [](const std::vector<std::uint8_t>& alpha) {
        return std::all_of(alpha.begin(), alpha.end(), [](std::uint8_t value) { return value == 255; });
    };
    if (again.HasAlpha() != picture.HasAlpha())
        return opaque(again.alpha) && opaque(picture.alpha);
    return again.alpha == picture.alpha;
}

void CheckPicture(const cli::Picture& picture)
{
    const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
    Check(picture.Width() > 0 && picture.Height() > 0 && pixels <= kLimits.maxPixels);
    Check(picture.color.pixels.size() == pixels * 3);
    Check(!picture.HasAlpha() || picture.alpha.size() == pixels);
    if (pixels > kMaxRoundTripPixels)
        return;

    const cli::Picture png = RoundTrip(picture, cli::WritePng, cli::ReadPng);
    Check(png.color.pixels == picture.color.pixels && png.alpha == picture.alpha);
    // BMP files are read up to kMaxDibSide a side; a WebP or TIFF can be
    // read wider than that within the target's pixel limit.
    if (picture.Width() <= kMaxDibSide && picture.Height() <= kMaxDibSide) {
        cli::Picture opaque = picture;
        opaque.alpha.clear();
        const cli::Picture bmp = RoundTrip(opaque, cli::WriteBmp, cli::ReadBmp);
        Check(bmp.color.pixels == picture.color.pixels);
    }
    const cli::Picture jpeg = RoundTrip(picture, [](std::FILE* file, const cli::Picture& p) {
        return cli::WriteJpeg(file, p, cli::kDefaultJpegQuality);
    }, cli::ReadJpeg);
    Check(jpeg.Width() == picture.Width() && jpeg.Height() == picture.Height());
    const cli::Picture tiff = RoundTrip(picture, cli::WriteTiff, cli::ReadTiff);
    Check(tiff.color.pixels == picture.color.pixels && tiff.alpha == picture.alpha);
    if (picture.Width() <= cli::kMaxWebpSide && picture.Height() <= cli::kMaxWebpSide) {
        const cli::Picture lossless = RoundTrip(picture, [](std::FILE* file, const cli::Picture& p) {
            return cli::WriteWebp(file, p, cli::WebpCompression::Lossless, cli::kDefaultJpegQuality);
        }, cli::ReadWebp);
        Check(lossless.color.pixels == picture.color.pixels && SameTransparency(lossless, picture));
        const cli::Picture lossy = RoundTrip(picture, [](std::FILE* file, const cli::Picture& p) {
            return cli::WriteWebp(file, p, cli::WebpCompression::Lossy, cli::kDefaultJpegQuality);
        }, cli::ReadWebp);
        Check(lossy.Width() == picture.Width() && lossy.Height() == picture.Height() && SameTransparency(lossy, picture));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const bool parameterFile = (data[0] & 1) != 0;
    WriteInput(data + 1, size - 1);
    if (parameterFile) {
        ParameterBlock block;
        CheckOneLine(cli::ReadParameterFile(InputPath(), block));
        return 0;
    }
    cli::Picture picture;
    const cli::Status read = cli::ReadImage(InputPath(), kLimits, picture);
    CheckOneLine(read);
    if (read.IsOk())
        CheckPicture(picture);
    return 0;
}
