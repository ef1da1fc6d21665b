// TIFF images through libtiff. In: the first page of a file, 8 or 16 bits a
// sample, RGB, grey or CMYK (taken off white without a colour profile, as
// the JPEG reader takes it), with or without an alpha channel (associated
// alpha, whose colour is premultiplied, is made straight so that it paints
// as it shows), in strips or tiles, uncompressed or compressed in any way
// libtiff decodes (LZW, Deflate, PackBits, JPEG); palette, bilevel and other
// layouts through libtiff's own RGBA conversion. 16-bit samples are rounded
// to 8 bits as the PNG reader rounds them. Out: 8-bit RGB, or RGBA with
// unassociated alpha, LZW-compressed with the horizontal predictor.
//
// libtiff's errors refuse the file with the first of them; its warnings
// (unknown tags, which camera files are full of) are kept quiet.
#pragma once

#include "cli/ImageLimits.h"
#include "cli/Picture.h"
#include "cli/Status.h"

#include <cstdio>
#include <string>

namespace cli {

// Reads the TIFF image `file` (named `path` in messages), which must be
// seekable. A file of several pages is read at its first, with a note.
Status ReadTiff(std::FILE* file, const std::string& path, const ImageLimits& limits, Picture& picture);

// Writes the picture into `file`, which must be seekable, tagged with the
// ICC profile of `metadata` when it has one. (EXIF, XMP and IPTC are written
// into the finished file by WriteMetadataIntoTiff, PhotoMetadata.h.)
Status WriteTiff(std::FILE* file, const Picture& picture, const PhotoMetadata& metadata);

}  // namespace cli
