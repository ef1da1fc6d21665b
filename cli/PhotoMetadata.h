// What a photo says about itself beside its pixels, carried from the file the
// tool reads into the painting it writes: the camera's EXIF, the XMP and IPTC
// that editors and agencies add, the ICC profile its colours are in, and the
// EXIF orientation the picture is turned upright by as it is read.
//
// The blocks are kept as the bytes that files hold, so that nothing but
// PhotoMetadata.cpp needs Exiv2, which reads and writes them. Reading never
// fails: a block that cannot be read is left out and `problem` says why, for
// a painting must never be stopped by damaged metadata.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cli {

struct PhotoMetadata {
    std::vector<std::uint8_t> exif;  // a TIFF structure ("II*\0" or "MM\0*"), as a JPEG's APP1 holds after "Exif\0\0"
    std::string xmp;                 // an XMP packet
    std::vector<std::uint8_t> iptc;  // IPTC IIM datasets, without a Photoshop resource around them
    std::vector<std::uint8_t> icc;   // an ICC profile of RGB colours
    int orientation = 1;             // the EXIF orientation the pixels are stored in, 1 to 8
    std::string problem;             // what could not be read or kept, empty when all was

    bool HasTexts() const { return !exif.empty() || !xmp.empty() || !iptc.empty(); }
};

enum class MetadataPolicy { Kept, Stripped };

// The kinds of file the tool reads metadata from.
enum class MetadataContainer { Jpeg, Png, Tiff, Webp };

// The metadata of the image file at `path`, or of a file's bytes in memory,
// read as `container` (the format the tool read the pixels as): a file that
// Exiv2 takes for another format gives none, so that no other reader of
// Exiv2's sees bytes the tool would not paint.
PhotoMetadata ReadPhotoMetadata(const std::string& path, MetadataContainer container);
PhotoMetadata ReadPhotoMetadata(const std::uint8_t* bytes, std::size_t size, MetadataContainer container);

// The metadata made ready for a painting of `width` by `height` pixels,
// upright: EXIF (and XMP) orientation 1, the EXIF and XMP pixel dimensions
// of the painting, no EXIF thumbnail (it shows the photo unpainted), no
// IFD0 tags that describe a TIFF file's own strips; with Stripped, only the
// ICC profile, which keeps the colours right.
PhotoMetadata PrepareForOutput(const PhotoMetadata& metadata, int width, int height, MetadataPolicy policy);

// Writes the EXIF, XMP and IPTC of `metadata` into the finished TIFF file
// at `path`: Exiv2 writes the EXIF directory and the XMP and IPTC tags, and
// keeps the file's own tags and strips. LeftOut: the file is as it was (a
// BigTIFF, which Exiv2 does not write); Failed: Exiv2 failed on the way and
// the file must be written again. `problem` says why.
enum class TiffMetadataWrite { Written, LeftOut, Failed };
TiffMetadataWrite WriteMetadataIntoTiff(const std::string& path, const PhotoMetadata& metadata, std::string& problem);

// The IPTC datasets as a Photoshop image resource block (an "8BIM" resource
// 0x0404), the form a JPEG's APP13 segment and a PNG's raw IPTC profile hold.
std::vector<std::uint8_t> IptcAsPhotoshopResources(const PhotoMetadata& metadata);

// The XMP packet with the IPTC datasets added as the XMP properties that
// stand for them, for a format with no place for IPTC (WebP).
std::string XmpWithIptc(const PhotoMetadata& metadata);

}  // namespace cli
