// Feeds arbitrary bytes to the tool's readers: as an image file (PNG, JPEG
// or BMP, told apart by its first bytes, as the tool tells them) and as a
// parameter file. Every refusal must be one line; an image that is read must
// have the size and transparency it claims, and must write as PNG and BMP
// and read back to the same pixels (JPEG, lossy, must write and read back
// to the same size).
//
// Input: one byte choosing the reader (even: image, odd: parameter file),
// then the file's bytes.
#include "cli/BmpImage.h"
#include "cli/ImageFile.h"
#include "cli/JpegFile.h"
#include "cli/ParameterFile.h"
#include "cli/PngFile.h"
#include "fuzz/FuzzDirectory.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// Small enough that no input makes a target allocate much.
constexpr cli::ImageLimits kLimits{1 << 20, true};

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

// Writes the picture with `write` into memory and reads it back with `read`.
template <typename Write, typename Read>
cli::Picture RoundTrip(const cli::Picture& picture, Write write, Read read)
{
    char* bytes = nullptr;
    std::size_t size = 0;
    std::FILE* out = open_memstream(&bytes, &size);
    Check(write(out, picture).IsOk());
    std::fclose(out);
    std::FILE* in = fmemopen(bytes, size, "rb");
    cli::Picture again;
    Check(read(in, "again", kLimits, again).IsOk());
    std::fclose(in);
    std::free(bytes);
    return again;
}

void CheckPicture(const cli::Picture& picture)
{
    const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
    Check(picture.Width() > 0 && picture.Height() > 0 && pixels <= kLimits.maxPixels);
    Check(picture.color.pixels.size() == pixels * 3);
    Check(!picture.HasAlpha() || picture.alpha.size() == pixels);

    const cli::Picture png = RoundTrip(picture, cli::WritePng, cli::ReadPng);
    Check(png.color.pixels == picture.color.pixels && png.alpha == picture.alpha);
    cli::Picture opaque = picture;
    opaque.alpha.clear();
    const cli::Picture bmp = RoundTrip(opaque, cli::WriteBmp, cli::ReadBmp);
    Check(bmp.color.pixels == picture.color.pixels);
    const cli::Picture jpeg = RoundTrip(picture, [](std::FILE* file, const cli::Picture& p) {
        return cli::WriteJpeg(file, p, cli::kDefaultJpegQuality);
    }, cli::ReadJpeg);
    Check(jpeg.Width() == picture.Width() && jpeg.Height() == picture.Height());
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
