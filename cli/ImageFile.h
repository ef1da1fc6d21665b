// Reading and writing the tool's images: PNG, JPEG, TIFF, WebP and BMP in,
// told apart by their first bytes; the same five out, by the output's
// extension.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Picture.h"
#include "cli/Status.h"
#include "cli/WebpFile.h"

#include <optional>
#include <string>

namespace cli {

enum class ImageFormat { Png, Jpeg, Tiff, Webp, Bmp };

// The format an output path asks for by its extension (.png, .jpg, .jpeg,
// .tif, .tiff, .webp, .bmp, any case), or none.
std::optional<ImageFormat> FormatOfPath(const std::string& path);
// The misuse of naming an output whose extension is no format the tool writes.
Status UnknownOutputFormat(const std::string& path);
// The extension the tool gives files of a format ("png", "jpg", "tif",
// "webp", "bmp").
const char* ExtensionOf(ImageFormat format);

// Whether files of the format hold transparency (PNG, TIFF, WebP); the
// others get the colour put on white.
bool KeepsTransparency(ImageFormat format);

// Fails, in one line, when the output's format cannot hold a picture of
// this size (WebP: 16383 pixels a side), so that it is told before the
// painting rather than after.
Status CheckOutputHolds(const std::string& output, int width, int height);

// Reads the image at `path`, with its metadata (PhotoMetadata.h), and turns
// it upright by its EXIF orientation. Fails for a file that is no image the
// tool reads, a damaged or truncated one, and one past `limits` (checked
// before the pixels are allocated); cancelled when a signal arrives
// meanwhile. Metadata that cannot be read fails nothing: it is left out and
// the picture's metadata says why.
Status ReadImage(const std::string& path, const ImageLimits& limits, Picture& picture);

// The size of the picture in the file as its header gives it, read the way
// ReadImage reads it up to where it would allocate the pixels; none for a
// file that is no image the tool reads, whose header is damaged, or that is
// no file on disk (a pipe). For
// planning a batch: ReadImage still decides.
std::optional<PictureSize> ReadImageSize(const std::string& path);

struct WriteOptions {
    int quality;  // of JPEG and lossy WebP output, 1..100
    WebpCompression webp = WebpCompression::Lossy;
    MetadataPolicy metadata = MetadataPolicy::Kept;
};

// Writes the picture in the format of the path's extension, through a
// temporary file that replaces `path` only once it is complete, with the
// picture's metadata made ready for it (all of it, or with Stripped only
// the colour profile; BMP files get none). Metadata that cannot be carried
// is left out with a note.
Status WriteImage(const std::string& path, const Picture& picture, const WriteOptions& options);

}  // namespace cli
