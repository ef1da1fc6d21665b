/*
 * Reads and writes pictures in five formats behind one interface. Reading goes by content:
 * ReadImage sniffs the first bytes, hands the same stream to that format's decoder, then reads the
 * metadata and turns the picture upright. Writing goes by name: WriteImage takes the format from
 * the extension, prepares the metadata, encodes into an OutputFile and commits it last.
 * ReadImageSize runs the same decoders under limits that ask for the size alone. Cancellation is
 * checked before failures are reported, because an interrupted read or write also looks like a
 * failure.
 */
#include "cli/ImageFile.h"

#include "cli/BmpImage.h"
#include "cli/CancelSignal.h"
#include "cli/JpegFile.h"
#include "cli/Orientation.h"
#include "cli/OutputFile.h"
#include "cli/PngFile.h"
#include "cli/TiffFile.h"
#include "cli/WebpFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace cli {
namespace {

// Lets unique_ptr close a stream on every return path. The result of fclose is dropped, which
// suits the streams held this way, as they are only read.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using FilePointer = std::unique_ptr<std::FILE, FileCloser>;

constexpr std::uint8_t kPngSignature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
constexpr std::uint8_t kJpegSignature[] = {0xFF, 0xD8, 0xFF};
constexpr std::uint8_t kBmpSignature[] = {'B', 'M'};
constexpr std::uint8_t kTiffLittleEndianSignature[] = {'I', 'I', 42, 0};
constexpr std::uint8_t kTiffBigEndianSignature[] = {'M', 'M', 0, 42};
// A WebP file is a RIFF file of the form "WEBP": "RIFF", the size, "WEBP".
constexpr std::uint8_t kRiffSignature[] = {'R', 'I', 'F', 'F'};
constexpr std::uint8_t kWebpForm[] = {'W', 'E', 'B', 'P'};
constexpr std::size_t kWebpFormOffset = 8;
// Enough for the longest test, the WebP form at offset 8 plus its 4 bytes; the other signatures
// need 8 bytes or fewer.
constexpr std::size_t kSniffBytes = 12;

const char kNotAnImage[] = " is not a PNG, JPEG, TIFF, WebP or BMP image.";

template <std::size_t N>
bool StartsWith(const std::uint8_t* magic, std::size_t got, const std::uint8_t (&signature)[N])
{
    // The length test comes first because a short file leaves zeros in the rest of the buffer,
    // which must not be compared as if they had been read.
    return got >= N && std::memcmp(magic, signature, N) == 0;
}

std::string Lower(std::string text)
{
    // The unsigned char parameter matters: std::tolower is undefined for negative values, which
    // bytes above 127 would be where char is signed.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// The format by the file's first bytes, which are put back for the reader
// (the GNU C library keeps any number of pushed-back bytes; a pipe cannot
// seek back).
std::optional<ImageFormat> SniffFormat(std::FILE* file)
{
    std::uint8_t magic[kSniffBytes] = {};
    const std::size_t got = std::fread(magic, 1, sizeof magic, file);
    // The last byte goes back first, so that the next read gives magic[0] again. The index is
    // tested before it is lowered, so an empty file pushes nothing back and the unsigned count
    // does not wrap.
    for (std::size_t i = got; i-- > 0;)
        std::ungetc(magic[i], file);
    if (StartsWith(magic, got, kPngSignature))
        return ImageFormat::Png;
    if (StartsWith(magic, got, kJpegSignature))
        return ImageFormat::Jpeg;
    if (StartsWith(magic, got, kTiffLittleEndianSignature) || StartsWith(magic, got, kTiffBigEndianSignature))
        return ImageFormat::Tiff;
    // RIFF alone is not enough, as other kinds of file, such as WAV sound, start with it too;
    // bytes 8 to 11 must name the form.
    if (StartsWith(magic, got, kRiffSignature) && got >= kSniffBytes
        && std::memcmp(magic + kWebpFormOffset, kWebpForm, sizeof kWebpForm) == 0)
        return ImageFormat::Webp;
    if (StartsWith(magic, got, kBmpSignature))
        return ImageFormat::Bmp;
    return std::nullopt;
}

Status Decode(ImageFormat format, std::FILE* file, const std::string& path, const ImageLimits& limits,
              Picture& picture)
{
    // There is no default case here or in the other switches on the format, so a compiler can warn
    // when a new enumerator is left out. The return after the switch covers a value that matches
    // no case.
    switch (format) {
    case ImageFormat::Png: return ReadPng(file, path, limits, picture);
    case ImageFormat::Jpeg: return ReadJpeg(file, path, limits, picture);
    case ImageFormat::Tiff: return ReadTiff(file, path, limits, picture);
    case ImageFormat::Webp: return ReadWebp(file, path, limits, picture);
    case ImageFormat::Bmp: return ReadBmp(file, path, limits, picture);
    }
    return Status::Failed(path + kNotAnImage);
}

// The formats that hold metadata (a BMP file holds none), as such.
std::optional<MetadataContainer> ContainerOf(ImageFormat format)
{
    switch (format) {
    case ImageFormat::Png: return MetadataContainer::Png;
    case ImageFormat::Jpeg: return MetadataContainer::Jpeg;
    case ImageFormat::Tiff: return MetadataContainer::Tiff;
    case ImageFormat::Webp: return MetadataContainer::Webp;
    case ImageFormat::Bmp: return std::nullopt;
    }
    return std::nullopt;
}

Status Encode(ImageFormat format, std::FILE* file, const Picture& picture, const PhotoMetadata& metadata,
              const WriteOptions& options)
{
    // Each writer takes just the options it has a use for: quality goes to JPEG and WebP, and BMP
    // gets no metadata.
    switch (format) {
    case ImageFormat::Png: return WritePng(file, picture, metadata);
    case ImageFormat::Jpeg: return WriteJpeg(file, picture, options.quality, metadata);
    case ImageFormat::Tiff: return WriteTiff(file, picture, metadata);
    case ImageFormat::Webp: return WriteWebp(file, picture, options.webp, options.quality, metadata);
    case ImageFormat::Bmp: return WriteBmp(file, picture);
    }
    return Status::Failed("no such format");
}

// The picture's metadata as the output will hold it.
PhotoMetadata MetadataFor(ImageFormat format, const Picture& picture, const WriteOptions& options)
{
    // A format without a container gets an empty PhotoMetadata, so nothing is prepared for it and
    // no note about metadata can come from here.
    if (!ContainerOf(format))
        return PhotoMetadata{};
    PhotoMetadata prepared = PrepareForOutput(picture.metadata, picture.Width(), picture.Height(), options.metadata);
    if (format == ImageFormat::Jpeg)
        FitJpegSegments(prepared);
    return prepared;
}

// A TIFF file gets its EXIF, XMP and IPTC once it is written, from Exiv2
// (libtiff writes the colour profile with the pixels). Should Exiv2 fail,
// the file is written again without them.
Status AddTiffTexts(OutputFile& output, const Picture& picture, PhotoMetadata& metadata, const WriteOptions& options)
{
    if (!metadata.HasTexts())
        return Status::Ok();
    // The metadata is written through the temporary file's name, not through this stream, so
    // pixels still in the stream's buffer have to reach the file first.
    if (std::fflush(output.Stream()) != 0)
        return Status::Failed("cannot write " + output.Destination() + ": " + std::strerror(errno) + ".");
    std::string problem;
    const TiffMetadataWrite written = WriteMetadataIntoTiff(output.Temporary(), metadata, problem);
    if (written == TiffMetadataWrite::Written)
        return Status::Ok();
    // The first problem is kept, since preparing the metadata may already have set one. The
    // caller's object is changed on purpose: WriteImage prints this text once the file is in
    // place.
    if (metadata.problem.empty())
        metadata.problem = problem;
    // LeftOut accepts the file as it stands, without the texts. Any other result goes on to the
    // rewrite below.
    if (written == TiffMetadataWrite::LeftOut)
        return Status::Ok();
    PhotoMetadata profileOnly;
    profileOnly.icc = metadata.icc;
    // Seeking back does not shorten the file. Without the cut to zero length, a second encoding
    // shorter than the first would leave old bytes behind its end.
    if (std::fseek(output.Stream(), 0, SEEK_SET) != 0 || ftruncate(fileno(output.Stream()), 0) != 0)
        return Status::Failed("cannot write " + output.Destination() + ": " + std::strerror(errno) + ".");
    return Encode(ImageFormat::Tiff, output.Stream(), picture, profileOnly, options);
}

}  // namespace

std::optional<ImageFormat> FormatOfPath(const std::string& path)
{
    const std::size_t dot = path.rfind('.');
    const std::size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: in out.d/picture the dot is at 3 and the
    // slash at 5, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    const std::string extension = Lower(path.substr(dot + 1));
    if (extension == "png")
        return ImageFormat::Png;
    if (extension == "jpg" || extension == "jpeg")
        return ImageFormat::Jpeg;
    if (extension == "tif" || extension == "tiff")
        return ImageFormat::Tiff;
    if (extension == "webp")
        return ImageFormat::Webp;
    if (extension == "bmp")
        return ImageFormat::Bmp;
    return std::nullopt;
}

Status UnknownOutputFormat(const std::string& path)
{
    return Status::Misused("the output " + path + " must end in .png, .jpg, .jpeg, .tif, .tiff, .webp or .bmp");
}

const char* ExtensionOf(ImageFormat format)
{
    // Each of these is an extension FormatOfPath accepts, so a name built with one leads back to
    // the same format.
    switch (format) {
    case ImageFormat::Png: return "png";
    case ImageFormat::Jpeg: return "jpg";
    case ImageFormat::Tiff: return "tif";
    case ImageFormat::Webp: return "webp";
    case ImageFormat::Bmp: return "bmp";
    }
    return "";
}

bool KeepsTransparency(ImageFormat format)
{
    return format == ImageFormat::Png || format == ImageFormat::Tiff || format == ImageFormat::Webp;
}

Status CheckOutputHolds(const std::string& output, int width, int height)
{
    // The format comes from the name alone, so this can run before anything is painted. A picture
    // of 16384 by 100 pixels is refused for out.webp and passes for out.png. A name of unknown
    // format passes too and is refused by WriteImage.
    if (FormatOfPath(output) == ImageFormat::Webp && (width > kMaxWebpSide || height > kMaxWebpSide))
        return Status::Failed("cannot write " + output + ": the image is " + std::to_string(width) + " by "
                              + std::to_string(height) + " pixels, and WebP holds at most 16383 pixels a side.");
    return Status::Ok();
}

Status ReadImage(const std::string& path, const ImageLimits& limits, Picture& picture)
{
    struct stat info {};
    // Opening a folder for reading can succeed on Linux and fail only at the first read, which
    // would end in the vaguer message that it is not an image.
    if (stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode))
        return Status::Failed(path + " is a folder, not an image.");
    // Pictures are read in large pieces: the system's default of a page at a
    // time costs a large picture thousands of calls. The buffer outlives the
    // stream.
    std::vector<char> buffer(kFileBufferBytes);
    FilePointer file(std::fopen(path.c_str(), "rb"));
    // Opening a named pipe waits for its writer, and a cancel signal breaks off that wait, so a
    // failed open may be a cancelled run.
    if (!file)
        return CancelRequested() ? Status::Cancelled()
                                 : Status::Failed("cannot open " + path + ": " + std::strerror(errno) + ".");
    // setvbuf has to come before the first read from the stream, hence before the sniffing.
    std::setvbuf(file.get(), buffer.data(), _IOFBF, buffer.size());
    const std::optional<ImageFormat> format = SniffFormat(file.get());
    // An interrupted read gives too few bytes to match a signature, so the file is blamed only
    // when no cancel was asked for.
    if (!format)
        return CancelRequested() ? Status::Cancelled() : Status::Failed(path + kNotAnImage);
    CLI_TRY(Decode(*format, file.get(), path, limits, picture));
    const std::optional<MetadataContainer> container = ContainerOf(*format);
    if (!container)
        return Status::Ok();
    // The orientation comes from this metadata and the turning works on decoded pixels, so both
    // the decoding and this read must precede MakeUpright.
    picture.metadata = ReadPhotoMetadata(path, *container);
    MakeUpright(static_cast<Orientation>(picture.metadata.orientation), picture);
    return CancelRequested() ? Status::Cancelled() : Status::Ok();
}

// Only a file on disk: a pipe would give its bytes to the probe instead of
// the reader.
std::optional<PictureSize> ReadImageSize(const std::string& path)
{
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    FilePointer file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    const std::optional<ImageFormat> format = SniffFormat(file.get());
    if (!format)
        return std::nullopt;
    PictureSize size;
    // The pointer to size is where the decoder leaves the dimensions it finds.
    const ImageLimits headerOnly{0, false, &size};
    Picture unused;
    // The status is ignored; the test below on both sides decides whether a size was found. No
    // MakeUpright follows, so the size is the decoder's, before any turn for orientation.
    Decode(*format, file.get(), path, headerOnly, unused);
    if (size.width < 1 || size.height < 1)
        return std::nullopt;
    return size;
}

Status WriteImage(const std::string& path, const Picture& picture, const WriteOptions& options)
{
    const std::optional<ImageFormat> format = FormatOfPath(path);
    // Settled before Create, so a name with an unknown extension touches no file.
    if (!format)
        return UnknownOutputFormat(path);
    PhotoMetadata metadata = MetadataFor(*format, picture, options);
    std::unique_ptr<OutputFile> output;
    CLI_TRY(OutputFile::Create(path, output));
    Status encoded = Encode(*format, output->Stream(), picture, metadata, options);
    if (encoded.IsOk() && *format == ImageFormat::Tiff)
        encoded = AddTiffTexts(*output, picture, metadata, options);
    // Asked before the failure below, so that a write broken off by a signal is reported as
    // cancelled. Returning here, or on failure, skips Commit.
    if (encoded.IsCancelled() || CancelRequested())
        return Status::Cancelled();
    if (!encoded.IsOk())
        return Status::Failed("cannot write " + path + ": " + encoded.Message());
    CLI_TRY(output->Commit());
    // Told only after Commit, so the note always concerns a file that was written.
    if (!metadata.problem.empty())
        Complain("note: " + path + ": " + metadata.problem + ".");
    return Status::Ok();
}

}  // namespace cli
