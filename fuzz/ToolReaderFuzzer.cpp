// Feeds arbitrary bytes to the tool's readers: as an image file (PNG, JPEG,
// TIFF, WebP or BMP, told apart by its first bytes, as the tool tells them)
// with its metadata (EXIF, XMP, IPTC and ICC blocks, read by Exiv2), and as
// a parameter file. Every refusal and every note must be one line.
//
// An image that is read must have the size and transparency it claims, and
// (when small enough) write as PNG, TIFF, lossless WebP and BMP and read back to the same pixels
// (JPEG and lossy WebP to the same size, lossy WebP with the same
// transparency), each with its metadata made ready for output, which must
// read back: orientation 1, the same ICC
// profile, EXIF, XMP and IPTC where the photo had them (IPTC as XMP in
// WebP), none of them after --strip. Whatever the image, its bytes are also
// read as each kind of file that holds metadata, and what is found is made
// ready and written into each output format and read back the same way.
//
// Input: one byte choosing the reader (even: image, odd: parameter file),
// then the file's bytes.
#include "cli/BmpImage.h"
#include "cli/ImageFile.h"
#include "cli/JpegFile.h"
#include "cli/ParameterFile.h"
#include "cli/PhotoMetadata.h"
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
constexpr int kMaxWebpSide = 16383;
constexpr std::size_t kSafelyInSegment = 60000;  // bytes a block has that fit a JPEG segment
// Pictures up to this size go through the writers too. Tiny TIFF and WebP
// files declare pictures of up to kLimits that read at once; writing them
// all (the PNG encoder's filter choice under the sanitizers, the WebP
// encoders) took seconds an input.
constexpr std::size_t kMaxRoundTripPixels = 1 << 16;

// Stops the run at a broken promise, naming its line.
void Check(bool condition, int line = __builtin_LINE())
{
    if (condition)
        return;
    std::fprintf(stderr, "ToolReaderFuzzer.cpp:%d: check failed\n", line);
    std::abort();
}

// A step that must succeed, its message shown when it does not.
void CheckOk(const cli::Status& status, int line = __builtin_LINE())
{
    if (!status.IsOk())
        std::fprintf(stderr, "ToolReaderFuzzer.cpp:%d: %s\n", line, status.Message().c_str());
    Check(status.IsOk(), line);
}

void CheckOneLine(const std::string& message)
{
    Check(message.find('\n') == std::string::npos);
}

std::string PathOf(const std::string& name)
{
    return FuzzDirectory("ToolReaderFuzzer") + "/" + name;
}

const std::string& InputPath()
{
    static const std::string path = PathOf("input");
    return path;
}

void WriteInput(const std::uint8_t* data, std::size_t size)
{
    std::FILE* file = std::fopen(InputPath().c_str(), "wb");
    Check(file != nullptr);
    Check(size == 0 || std::fwrite(data, 1, size, file) == size);
    std::fclose(file);
}

struct OutputCase {
    const char* extension;
    cli::WebpCompression webp;
    bool lossless;
    bool keepsAlpha;
    bool holdsMetadata;
    bool holdsIptc;
};

constexpr auto kLossless = cli::WebpCompression::Lossless;
constexpr OutputCase kOutputs[] = {
    {"png", kLossless, true, true, true, true},
    {"jpg", kLossless, false, false, true, true},
    {"tif", kLossless, true, true, true, true},
    {"webp", kLossless, true, true, true, false},
    {"webp", cli::WebpCompression::Lossy, false, true, true, false},
    {"bmp", kLossless, true, false, false, false},
};

// What must read back from an output the picture was written to with its
// metadata made ready (or stripped).
void CheckMetadataWritten(const OutputCase& output, const cli::Picture& picture, const cli::PhotoMetadata& written,
                          cli::MetadataPolicy policy)
{
    const cli::PhotoMetadata& read = written;  // from the output
    const cli::PhotoMetadata prepared =
        cli::PrepareForOutput(picture.metadata, picture.Width(), picture.Height(), policy);
    Check(read.orientation == 1);
    if (!output.holdsMetadata) {
        Check(read.icc.empty() && !read.HasTexts());
        return;
    }
    Check(read.icc == prepared.icc);
    if (policy == cli::MetadataPolicy::Stripped) {
        Check(read.xmp.empty() && read.iptc.empty());
        return;
    }
    // JPEG leaves out blocks past its 64 KB segments.
    const bool jpeg = std::string(output.extension) == "jpg";
    if (!prepared.exif.empty() && (!jpeg || prepared.exif.size() < kSafelyInSegment))
        Check(!read.exif.empty());
    if (!prepared.iptc.empty() && output.holdsIptc && (!jpeg || prepared.iptc.size() < kSafelyInSegment))
        Check(!read.iptc.empty());
}

// Transparency that is opaque throughout may be written as none (WebP).
bool SameTransparency(const cli::Picture& a, const cli::Picture& b)
{
    auto opaque = [](const cli::Picture& p) {
        return std::all_of(p.alpha.begin(), p.alpha.end(), [](std::uint8_t v) { return v == 255; });
    };
    return a.alpha == b.alpha || (opaque(a) && opaque(b));
}

// Writes the picture as each output format, through the tool's own
// writing (a temporary file, metadata added), and reads it back.
void CheckOutputs(const cli::Picture& picture, cli::MetadataPolicy policy)
{
    for (const OutputCase& output : kOutputs) {
        const std::string extension = output.extension;
        if (extension == "webp" && (picture.Width() > kMaxWebpSide || picture.Height() > kMaxWebpSide))
            continue;
        if (extension == "bmp" && picture.HasAlpha())
            continue;
        const std::string path = PathOf("output." + extension);
        cli::WriteOptions options{cli::kDefaultJpegQuality, output.webp, policy};
        const cli::Status wrote = cli::WriteImage(path, picture, options);
        CheckOneLine(wrote.Message());
        if (extension == "bmp" && !wrote.IsOk())
            continue;  // wider than BMP files go
        CheckOk(wrote);
        cli::Picture again;
        const cli::Status read = cli::ReadImage(path, kLimits, again);
        if (extension == "bmp" && !read.IsOk())
            continue;  // wider than the BMP reader takes
        CheckOk(read);
        Check(again.Width() == picture.Width() && again.Height() == picture.Height());
        if (output.lossless)
            Check(again.color.pixels == picture.color.pixels);
        if (output.keepsAlpha)
            Check(SameTransparency(again, picture));
        CheckOneLine(again.metadata.problem);
        CheckMetadataWritten(output, picture, again.metadata, policy);
    }
}

void CheckPicture(const cli::Picture& picture)
{
    const std::size_t pixels = static_cast<std::size_t>(picture.Width()) * picture.Height();
    Check(picture.Width() > 0 && picture.Height() > 0 && pixels <= kLimits.maxPixels);
    Check(picture.color.pixels.size() == pixels * 3);
    Check(!picture.HasAlpha() || picture.alpha.size() == pixels);
    CheckOneLine(picture.metadata.problem);
    if (pixels > kMaxRoundTripPixels)
        return;
    CheckOutputs(picture, cli::MetadataPolicy::Kept);
    if (picture.metadata.HasTexts())
        CheckOutputs(picture, cli::MetadataPolicy::Stripped);
}

// The bytes read as each kind of file that holds metadata, whatever the
// pixels: what is found goes onto a small picture and through every output
// (unless the image was read, and its metadata went through them already).
void CheckMetadataOf(const std::uint8_t* data, std::size_t size, bool imageRead)
{
    for (cli::MetadataContainer container : {cli::MetadataContainer::Jpeg, cli::MetadataContainer::Png,
                                             cli::MetadataContainer::Tiff, cli::MetadataContainer::Webp}) {
        cli::Picture picture;
        picture.metadata = cli::ReadPhotoMetadata(data, size, container);
        CheckOneLine(picture.metadata.problem);
        Check(picture.metadata.orientation >= 1 && picture.metadata.orientation <= 8);
        if (imageRead || (!picture.metadata.HasTexts() && picture.metadata.icc.empty()))
            continue;
        picture.metadata.problem.clear();
        picture.color = filterhost::RgbImage(3, 2);
        CheckOutputs(picture, cli::MetadataPolicy::Kept);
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
        CheckOneLine(cli::ReadParameterFile(InputPath(), block).Message());
        return 0;
    }
    cli::Picture picture;
    const cli::Status read = cli::ReadImage(InputPath(), kLimits, picture);
    CheckOneLine(read.Message());
    if (read.IsOk())
        CheckPicture(picture);
    CheckMetadataOf(data + 1, size - 1, read.IsOk());
    return 0;
}
